// Grey levels decided by the colours of a picture (the -c option), for
// pictures whose indices mean nothing to the screen: true-colour ones, or
// palettes in an order of their own. Here: which level each of the colours
// to map takes, and the report of what was decided; the RGBA and the
// palette mapping (input/rgba_mapping.h, input/palette_mapping.h) find the
// colours to map in the rows.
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

#include "common/convert_options.h"
#include "common/grey_levels.h"
#include "common/status.h"

// Pixels with less alpha are transparent, unless the options say otherwise.
inline constexpr std::uint8_t OPAQUE_ALPHA = DEFAULT_ALPHA_THRESHOLD;

// At most this many colours that are not all grey are mapped: one a level.
inline constexpr std::size_t MOST_RANKED = GREY_LEVEL_COUNT;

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

inline bool is_grey(Rgb c) { return c.r == c.g && c.g == c.b; }

// A colour as one 24-bit key, R in its low byte, as the mappings compare
// colours.
inline std::uint32_t colour_key(Rgb c) {
    return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16);
}
inline Rgb key_colour(std::uint32_t key) {
    return Rgb{static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
               static_cast<std::uint8_t>(key >> 16)};
}

// The level of each grey value v (R = G = B = v): the nearest of 255, 170,
// 85, 0; no 8-bit value lies halfway between two.
struct GreyLevels {
    unsigned char level[256];
};

constexpr GreyLevels make_grey_levels() {
    GreyLevels table{};
    for (unsigned v = 0; v < 256; ++v) table.level[v] = static_cast<unsigned char>((255 - v + 42) / 85);
    return table;
}

inline constexpr GreyLevels GREY_LEVEL_OF = make_grey_levels();

// -c's ranking of at most four distinct colours, not all grey: levels[i]
// is colours[i]'s, and *report says which became which. STATUS_BAD_DEPTH
// when two have the same luminance (report->equal holds them).
Status rank_colours(const Rgb* colours, std::size_t count, std::uint8_t* levels, ColourReport* report);

// The same for colours held as keys.
Status rank_colour_keys(const std::uint32_t* keys, std::size_t count, std::uint8_t* levels, ColourReport* report);
