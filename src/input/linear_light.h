// Light as the eye adds it up: sRGB values decoded into linear light, and
// the luminance of a colour in it. Dithering compares and spreads errors in
// these terms, so that a flat area keeps its brightness; the table and the
// integer formula give the same numbers on every platform and compiler.
#pragma once

#include <cstdint>

#include "common/grey_levels.h"

// Full scale of linear light: the value of sRGB 255.
inline constexpr std::int32_t LINEAR_ONE = 65535;

// LINEAR_LIGHT[v] = round(65535 * s(v / 255)), where s(c) = c / 12.92 for
// c <= 0.04045 and ((c + 0.055) / 1.055)^2.4 above: sRGB's decoding, worked
// out once in double precision and written down, so that no platform's pow
// is asked.
extern const std::uint16_t LINEAR_LIGHT[256];

// Rec. 709 luminance in linear light, 0 to LINEAR_ONE: (2126 R + 7152 G +
// 722 B) / 10000 on the decoded values, rounded to the nearest (halves up)
// by adding 5000 before the division. A grey's is
// its own decoded value, since the weights add up to 10000.
inline std::int32_t linear_luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint32_t sum =
        2126u * LINEAR_LIGHT[r] + 7152u * LINEAR_LIGHT[g] + 722u * LINEAR_LIGHT[b] + 5000u;
    return static_cast<std::int32_t>(sum / 10000u);
}

inline std::int32_t linear_luminance(Rgb c) { return linear_luminance(c.r, c.g, c.b); }
