// A BMP read by its colours (-c): palette pictures of 1, 4 or 8 bits (rows
// stored plain, or RLE8 / RLE4) and true-colour ones of 16, 24 or 32 bits
// (plain, or bit fields), mapped to grey levels by the colour rules.
#pragma once

#include <cstdint>
#include <span>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/index_picture.h"
#include "common/status.h"
#include "input/bmp_checks.h"
#include "input/colour_mapping.h"

struct BmpColourPlan {
    ModePlan mode;
    BmpLayout layout;  // depth: the stored bits a pixel, 1 to 32
    // True colour: where each channel's bits are; an alpha mask of 0 means
    // every pixel is opaque.
    std::uint32_t red_mask;
    std::uint32_t green_mask;
    std::uint32_t blue_mask;
    std::uint32_t alpha_mask;
    // Palette pictures: the entries the file holds (at most 2^depth).
    std::uint16_t palette_count;
    PaletteColour palette[256];
};

// The checks in their order: the headers (12), the mode's dimensions (7, 8,
// 9), the depth and compression (10), the limits, with the RGBA or index
// buffer of the mapping (15), the bit fields and the rows inside the file
// (12).
Status plan_bmp_colours(std::span<const unsigned char> file, Mode mode, BmpColourPlan* plan,
                        Diagnosis* diagnosis = nullptr);

// The levels 0 to 3 and 4 for transparent, one byte a pixel, in *picture.
// 12 for faulty run-length data, 11 when memory runs out, 10 when the colour
// rules refuse the colours (*colours says why, or which became which).
Status extract_bmp_colours(std::span<const unsigned char> file, const BmpColourPlan& plan, IndexPicture* picture,
                           ColourReport* colours, Diagnosis* diagnosis);
