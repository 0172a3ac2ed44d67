// Grey levels decided by the colours of a picture (the -c option), for
// pictures whose indices mean nothing to the screen: true-colour ones, or
// palettes in an order of their own.
//
// The colours to map are the distinct opaque colours (alpha 128 or more;
// compared by R, G and B alone): for a palette picture those of its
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
#include "common/grey_levels.h"
#include "common/status.h"
#include "input/picture_header.h"

// Pixels with less alpha are transparent.
inline constexpr std::uint8_t OPAQUE_ALPHA = 128;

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
    std::uint32_t keys[4] = {};  // the colours met so far, in order of appearance
    std::size_t count = 0;
    bool any_other = false;  // a colour that is not grey among them
    bool greys_only = false;  // a fifth grey came: from then on every pixel takes its grey's level
    bool refused = false;
    SampleList samples;
};

void start_rgba_mapping(RgbaMapping* mapping, std::uint32_t width);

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
};
Status start_colour_count(ColourCounter* counter);
void count_colours_row(ColourCounter* counter, const unsigned char* rgba, std::uint32_t width);

struct PaletteMapping {
    std::uint32_t width = 0;
    std::uint16_t entries = 0;
    PaletteColour palette[256] = {};
    // Of a palette of more than four distinct opaque colours, only the
    // entries in use count: the first pixel of each, once seen.
    bool whole_palette = true;
    std::uint64_t first_pixel[256] = {};
};

void start_palette_mapping(PaletteMapping* mapping, const PaletteColour* palette, std::uint16_t count,
                           std::uint32_t width);

// Row y of indices, one byte each, rows in any order: which entries it uses.
void note_palette_row(PaletteMapping* mapping, std::uint32_t y, const unsigned char* indices);

// After the last row: indices (every row's, one byte each) become levels
// in place, and the report. STATUS_OK or STATUS_BAD_DEPTH.
Status finish_palette_mapping(const PaletteMapping& mapping, unsigned char* indices, std::size_t pixels,
                              ColourReport* report);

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
