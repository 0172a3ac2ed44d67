// The palette both of grix-view's files give the pixel values, so that the
// BMP and the PNG show the same colours: index i is the grey of level i, and
// the transparent pixels, index LEVEL_TRANSPARENT, get a colour no grey has
// for viewers that do not know them as transparent.
#pragma once

#include "common/grey_levels.h"

// grix reads this index back as transparent.
static_assert(LEVEL_TRANSPARENT >= FIRST_TRANSPARENT_INDEX, "a transparent pixel keeps its index");

inline constexpr unsigned EXPORT_PALETTE_ENTRIES = GREY_LEVEL_COUNT + 1;

// The colour of palette index i (0 to EXPORT_PALETTE_ENTRIES - 1).
constexpr Rgb export_palette_colour(unsigned index) {
    if (index < GREY_LEVEL_COUNT) {
        const std::uint8_t grey = GREY_LEVEL_VALUE[index];
        return Rgb{grey, grey, grey};
    }
    return Rgb{0xFF, 0x00, 0xFF};  // magenta
}
