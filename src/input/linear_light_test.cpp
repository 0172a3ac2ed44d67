#include "input/linear_light.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// sRGB's decoding worked out here once more, in floating point: the table
// must be its rounding, whatever the platform's pow gives in the last bit.
double decoded(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

TEST(LinearLight, TheTableIsSrgbDecodedAndRounded) {
    for (int v = 0; v < 256; ++v) {
        EXPECT_NEAR(LINEAR_LIGHT[v], 65535.0 * decoded(v), 0.5 + 1e-9) << "sRGB " << v;
        if (v > 0) {
            EXPECT_GT(LINEAR_LIGHT[v], LINEAR_LIGHT[v - 1]) << "sRGB " << v;
        }
    }
    EXPECT_EQ(LINEAR_LIGHT[0], 0);
    EXPECT_EQ(LINEAR_LIGHT[255], LINEAR_ONE);
    // The device's greys: the light one holds 40 % of white's light, not
    // two thirds; the dark one 9 %.
    EXPECT_EQ(LINEAR_LIGHT[170], 26344);
    EXPECT_EQ(LINEAR_LIGHT[85], 5953);
}

TEST(LinearLight, LuminanceWeighsTheDecodedChannels) {
    for (int v = 0; v < 256; ++v) {
        const auto c = static_cast<std::uint8_t>(v);
        EXPECT_EQ(linear_luminance(c, c, c), LINEAR_LIGHT[v]) << "a grey is its own light";
    }
    // (7152 * 65535 + 5000) / 10000 = 46871 for pure green, 13933 red, 4732 blue.
    EXPECT_EQ(linear_luminance(0, 255, 0), 46871);
    EXPECT_EQ(linear_luminance(255, 0, 0), 13933);
    EXPECT_EQ(linear_luminance(0, 0, 255), 4732);
    EXPECT_EQ(linear_luminance(Rgb{255, 255, 255}), LINEAR_ONE);
}

}  // namespace
