// Grey levels decided by the colours of a picture (the -c option), for
// pictures whose indices mean nothing to the screen: true-colour ones, or
// palettes in an order of their own.
//
// The colours to map are the distinct opaque colours (alpha 128 or more,
// or the --alpha-threshold given; compared by R, G and B alone): for a palette picture those of its
// palette when it holds at most four, otherwise, and for an RGBA picture,
// those that pixels use. All greys (R = G = B): each takes the nearest of
// 255, 170, 85, 0. Otherwise at most four are ranked by Rec. 709 luminance
// on the 8-bit values, lightest first: the lightest is white, the darkest
// black; of four the middle two are light and dark grey; of three the
// middle one takes the grey nearer to its luminance (light grey when it
// lies exactly between); a single colour takes the nearest level (the
// lighter one when it lies exactly between two).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/grey_levels.h"
#include "common/status.h"
#include "input/picture_header.h"

// Pixels with less alpha are transparent, unless the options say otherwise.
inline constexpr std::uint8_t OPAQUE_ALPHA = DEFAULT_ALPHA_THRESHOLD;

// R, G, B, A bytes per pixel, top row first, no padding.
struct RgbaPictureView {
    std::uint32_t width;
    std::uint32_t height;
    const unsigned char* rgba;
};

// One index per pixel, top row first. A pixel whose index is at or past
// palette_count has no colour and is transparent, like index 4 and more
// of an index picture.
struct PalettePictureView {
    std::uint32_t width;
    std::uint32_t height;
    const unsigned char* indices;
    const PaletteColour* palette;
    std::uint16_t palette_count;  // at most 256
};

enum class ColourRule : std::uint8_t {
    all_transparent,   // no opaque colour at all: every pixel LEVEL_TRANSPARENT
    greys,             // nearest grey level, nothing to report
    ranked,            // by luminance: `ranked` says which colour became which level
    equal_luminance,   // failure: `equal` holds the two colours
    too_many_colours,  // failure: `distinct_count` and `samples`
    colour_map,        // --colours: each colour to the level the list gives it
    outside_map,       // failure: samples[0] is the first pixel of a colour --colours lacks
    dithered,          // --dither: the colours were not the levels themselves
};

struct RankedColour {
    Rgb colour;
    std::uint8_t level;
};

struct ColourSample {
    Rgb colour;
    std::uint32_t x;
    std::uint32_t y;  // a pixel of that colour, its first in row order
};

inline constexpr std::size_t COLOUR_SAMPLES = 5;

struct ColourReport {
    ColourRule rule;
    std::uint8_t ranked_count;  // ranked: 1 to 4, lightest first
    RankedColour ranked[4];
    Rgb equal[2];  // equal_luminance
    // too_many_colours: how many distinct opaque colours the pixels use, and
    // the first of them in row order (one that is not grey among them).
    std::uint32_t distinct_count;
    std::uint8_t sample_count;
    ColourSample samples[COLOUR_SAMPLES];
};

// ---- Row by row -------------------------------------------------------------
//
// The levels of a picture are known only once all its colours are: the rows
// are mapped as they come, top row first, into a buffer of one byte a pixel
// that holds interim values, and finishing turns them into levels.

// The first samples in row order, with a colour that is not grey among
// them: when the first few are all greys, the last gives way to the first
// other colour, which lies after all of them.
struct SampleList {
    ColourSample samples[COLOUR_SAMPLES];
    std::size_t count = 0;
    bool has_other = false;
    ColourSample first_other{};
    bool other_seen = false;

    void add(Rgb colour, std::uint32_t x, std::uint32_t y);
    void report_into(ColourReport* report) const;
};

struct RgbaMapping {
    std::uint32_t width = 0;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
    // -c's rule: past four greys every grey takes its nearest level. Off,
    // a fifth colour of any kind refuses the picture.
    bool greys_past_four = true;
    std::uint32_t keys[4] = {};  // the colours met so far, in order of appearance
    std::size_t count = 0;
    bool any_other = false;  // a colour that is not grey among them
    bool greys_only = false;  // a fifth grey came: from then on every pixel takes its grey's level
    bool full = false;        // the colours were fixed: none is learnt
    bool refused = false;
    SampleList samples;
};

void start_rgba_mapping(RgbaMapping* mapping, std::uint32_t width, std::uint8_t alpha_threshold = OPAQUE_ALPHA);

// Makes the colours (at most four, distinct) the only ones taken, slot i
// for colours[i]: any other opaque colour refuses the picture, with its
// first pixel as the one sample. After start_rgba_mapping, before any row.
void fix_rgba_colours(RgbaMapping* mapping, const Rgb* colours, std::size_t count);

// The colour of a slot that map_rgba_row wrote (below mapping.count).
Rgb rgba_slot_colour(const RgbaMapping& mapping, std::size_t slot);

// Row y of RGBA pixels: their interim values go to levels + y * width, in a
// buffer that holds every row mapped before. False once the colours are
// refused (a fifth colour among colours that are not all grey); then
// nothing more is written.
bool map_rgba_row(RgbaMapping* mapping, std::uint32_t y, const unsigned char* rgba, unsigned char* levels);

// After the last row: the levels of all pixels rows, and the report.
// STATUS_OK, or STATUS_BAD_DEPTH for equal_luminance and too_many_colours
// (whose distinct_count the caller counts, with count_colours_row).
Status finish_rgba_mapping(const RgbaMapping& mapping, unsigned char* levels, std::size_t pixels,
                           ColourReport* report);

// How many distinct opaque colours rows hold, for the report of a refused
// picture: a bit for each of the 2^24 colours.
struct ColourCounter {
    Buffer seen;
    std::uint32_t found = 0;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
};
// STATUS_OK, or STATUS_NO_MEMORY with the bytes asked for in *diagnosis
// when given.
Status start_colour_count(ColourCounter* counter, Diagnosis* diagnosis = nullptr);
void count_colours_row(ColourCounter* counter, const unsigned char* rgba, std::uint32_t width);

struct PaletteMapping {
    std::uint32_t width = 0;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
    std::uint16_t entries = 0;
    PaletteColour palette[256] = {};
    // Of a palette of more than four distinct opaque colours, only the
    // entries in use count: the first pixel of each, once seen.
    bool whole_palette = true;
    // The first pixels are noted whatever the palette holds (--colours
    // judges the entries in use alone).
    bool note_every_entry = false;
    std::uint64_t first_pixel[256] = {};
};

inline constexpr std::uint64_t ENTRY_UNUSED = ~std::uint64_t{0};

void start_palette_mapping(PaletteMapping* mapping, const PaletteColour* palette, std::uint16_t count,
                           std::uint32_t width, std::uint8_t alpha_threshold = OPAQUE_ALPHA);

// Whether the entry has a colour and is opaque by the mapping's threshold.
bool palette_entry_opaque(const PaletteMapping& mapping, std::size_t index);

// The distinct opaque colours -c maps of a palette picture after its last
// row, in palette order: those of the palette when it holds at most four,
// otherwise those of the entries in use. Up to `most` are written; the
// count returned may be larger.
std::size_t palette_colours_considered(const PaletteMapping& mapping, Rgb* colours, std::size_t most);

// Row y of indices, one byte each, rows in any order: which entries it uses.
void note_palette_row(PaletteMapping* mapping, std::uint32_t y, const unsigned char* indices);

// After the last row: indices (every row's, one byte each) become levels
// in place, and the report. STATUS_OK or STATUS_BAD_DEPTH.
Status finish_palette_mapping(const PaletteMapping& mapping, unsigned char* indices, std::size_t pixels,
                              ColourReport* report);

// -c's ranking of at most four distinct colours, not all grey: levels[i]
// is colours[i]'s, and *report says which became which. STATUS_BAD_DEPTH
// when two have the same luminance (report->equal holds them).
Status rank_colours(const Rgb* colours, std::size_t count, std::uint8_t* levels, ColourReport* report);

// ---- Whole pictures ---------------------------------------------------------

// Writes width * height levels (LEVEL_WHITE to LEVEL_BLACK, or
// LEVEL_TRANSPARENT) and fills *report. STATUS_OK; STATUS_BAD_DEPTH for
// equal_luminance and too_many_colours, when levels holds nothing of use;
// STATUS_NO_MEMORY when the 2 MiB for counting the colours of a refused
// picture cannot be obtained. A refused picture is refused where its fifth
// colour appears.
Status map_rgba_colours(const RgbaPictureView& picture, unsigned char* levels, ColourReport* report);

// The same for a palette picture. levels may be picture.indices itself.
Status map_palette_colours(const PalettePictureView& picture, unsigned char* levels, ColourReport* report);
