// The stage that turns a picture mapped by colour into levels, row by row:
// -c's rules (input/colour_ranking.h), an explicit map of four colours
// (--colours), or dithering (--dither, input/dither.h) to the four greys or
// to the colours given.
//
// Under --dither a picture whose colours the output already holds is not
// dithered: when every opaque colour is one of the targets (the output's
// greys, or the colours given; in the 1-bit mode only its white and black)
// each keeps its level, and without --colours a picture of at most as many
// colours as the output has levels, not all grey and of distinct
// luminance, is ranked as -c ranks it. Every other picture is dithered.
//
// Under --colours and --dither the colours decide alone: -r does not turn
// the levels over (a white pixel stays white). -c alone keeps its rule, and
// transparent pixels keep the encoder's (in the 1-bit mode -r turns them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "input/colour_ranking.h"
#include "input/dither.h"
#include "input/palette_mapping.h"
#include "input/picture_header.h"
#include "input/rgba_mapping.h"

enum class LevelRule : std::uint8_t {
    ranks,       // -c alone
    colour_map,  // --colours without --dither
    dither,      // --dither, to the greys or to --colours
};

struct ColourLevels {
    LevelRule rule = LevelRule::ranks;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool one_bit = false;
    // What the encoder is handed for each level: under --colours and
    // --dither the level turned over for -r, which the encoder turns back;
    // in the 1-bit mode, where 1 to 3 are all set, 3 for each of them, so
    // that -r's turn gives back what the level shows.
    std::uint8_t out_value[GREY_LEVEL_COUNT] = {LEVEL_WHITE, LEVEL_LIGHT_GREY, LEVEL_DARK_GREY, LEVEL_BLACK};
    ColourMap map;
    DitherMethod method = DitherMethod::none;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
    // The colours the output holds, each with its level (a level's own when
    // fewer than four): what is mapped without dithering.
    unsigned exact_count = 0;
    Rgb exact[GREY_LEVEL_COUNT] = {};
    std::uint8_t exact_level[GREY_LEVEL_COUNT] = {};
    DitherTargets targets;
    RgbaMapping rgba;
    PaletteMapping indexed;
    // RGBA under --dither: once the colours are more than the slots hold,
    // every row is dithered as it comes.
    bool dithering = false;
    // Rows after which dithering starts again, as on a picture of its own
    // (an animation's frame); 0 for none.
    std::uint32_t band_height = 0;
    Ditherer ditherer;
    Buffer luminance;  // one row of luminances
};

// For a picture of width x height under these options (by_colour).
void start_colour_levels(ColourLevels* stage, const ConvertOptions& options, std::uint32_t width,
                         std::uint32_t height);

// The palette of a picture of indices, before its rows.
void colour_levels_palette(ColourLevels* stage, const PaletteColour* entries, std::uint16_t count);

// Row y of RGBA pixels, top row first, into levels + y * width (a buffer of
// one byte a pixel that holds every row before). STATUS_OK; STATUS_BAD_DEPTH
// once the colours are refused, when no further row is needed;
// STATUS_NO_MEMORY when dithering's rows cannot be had, with the bytes
// asked for in *diagnosis when given.
Status colour_levels_rgba_row(ColourLevels* stage, std::uint32_t y, const unsigned char* rgba, unsigned char* levels,
                              Diagnosis* diagnosis = nullptr);

// Row y of indices, one byte each (rows in any order), at levels + y * width.
void colour_levels_index_row(ColourLevels* stage, std::uint32_t y, const unsigned char* indices);

// True when the RGBA rows were refused before the last (see above).
bool colour_levels_refused(const ColourLevels& stage);

// After the last row: levels (every row's, one byte a pixel) hold the
// levels (turned for -r where the rule wants it) or LEVEL_TRANSPARENT, and
// *report says what was done. STATUS_OK; STATUS_BAD_DEPTH for colours -c
// refuses or that --colours lacks (for -c's too_many_colours the caller
// counts the colours); STATUS_NO_MEMORY, with the bytes asked for in
// *diagnosis when given.
Status finish_colour_levels(ColourLevels* stage, RowPixels pixels, unsigned char* levels, ColourReport* report,
                            Diagnosis* diagnosis = nullptr);
