// The device's four grey levels, as every part of both programs sees them:
// their numbers in the files, their colours on a screen, and the index past
// which a palette entry has no level. Includes nothing of ours.
#pragma once

#include <cstdint>

// The 2-bit values of the files: 0 is white, 3 black.
inline constexpr std::uint8_t LEVEL_WHITE = 0;
inline constexpr std::uint8_t LEVEL_LIGHT_GREY = 1;
inline constexpr std::uint8_t LEVEL_DARK_GREY = 2;
inline constexpr std::uint8_t LEVEL_BLACK = 3;
// Not a grey: a pixel the formats with a mask keep transparent.
inline constexpr std::uint8_t LEVEL_TRANSPARENT = 4;

inline constexpr unsigned GREY_LEVEL_COUNT = 4;

// A palette index of this or more has no grey level: transparent where the
// format has a mask, white (value 0) in the 2-bit formats without one, and
// a set pixel in the 1-bit format.
inline constexpr unsigned FIRST_TRANSPARENT_INDEX = 4;

// The sRGB value (R = G = B) each level shows as, white first.
inline constexpr std::uint8_t GREY_LEVEL_VALUE[GREY_LEVEL_COUNT] = {255, 170, 85, 0};

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// Rec. 709 luminance of the 8-bit values, times 10000 and exact, so that
// equal luminance means equal: 2126 R + 7152 G + 722 B. One formula ranks
// the colours of -c and judges the palette's order, so that both speak of
// the same brightness.
constexpr std::uint32_t luminance(Rgb c) { return 2126u * c.r + 7152u * c.g + 722u * c.b; }

// The same on the scale of the 8-bit values, rounded, for a person to read.
constexpr std::int32_t luminance_0_255(Rgb c) { return static_cast<std::int32_t>((luminance(c) + 5000u) / 10000u); }
