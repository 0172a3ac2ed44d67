#include "input/dither.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/grey_levels.h"
#include "input/linear_light.h"

namespace {

constexpr std::uint8_t W = LEVEL_WHITE, L = LEVEL_LIGHT_GREY, D = LEVEL_DARK_GREY, B = LEVEL_BLACK;
constexpr std::uint8_t T = LEVEL_TRANSPARENT;

constexpr DitherMethod kMethods[] = {DitherMethod::nearest, DitherMethod::ordered, DitherMethod::ordered8,
                                     DitherMethod::floyd_steinberg, DitherMethod::atkinson};

const char* name_of(DitherMethod method) {
    switch (method) {
        case DitherMethod::nearest: return "nearest";
        case DitherMethod::ordered: return "ordered";
        case DitherMethod::ordered8: return "ordered8";
        case DitherMethod::floyd_steinberg: return "floyd-steinberg";
        case DitherMethod::atkinson: return "atkinson";
        case DitherMethod::none: break;
    }
    return "none";
}

// The four greys as grix dithers to them, each to its own level.
DitherTargets greys() {
    const std::int32_t luminance[] = {LINEAR_LIGHT[255], LINEAR_LIGHT[170], LINEAR_LIGHT[85], LINEAR_LIGHT[0]};
    const std::uint8_t value[] = {W, L, D, B};
    return make_dither_targets(luminance, value, 4);
}

DitherTargets white_and_black() {
    const std::int32_t luminance[] = {LINEAR_ONE, 0};
    const std::uint8_t value[] = {W, B};
    return make_dither_targets(luminance, value, 2);
}

// Luminance of sRGB greys (-1 stays transparent), top row first.
std::vector<std::int32_t> grey_picture(const std::vector<int>& srgb) {
    std::vector<std::int32_t> out;
    for (int v : srgb) out.push_back(v < 0 ? DITHER_TRANSPARENT : LINEAR_LIGHT[v]);
    return out;
}

// A seeded number below n: mt19937's values are the same on every platform,
// unlike the standard distributions'.
std::uint32_t below(std::mt19937& random, std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); }

std::vector<std::uint8_t> dithered(DitherMethod method, const DitherTargets& targets,
                                   const std::vector<std::int32_t>& luminance, std::uint32_t width) {
    Ditherer ditherer;
    EXPECT_EQ(start_dither(&ditherer, method, targets, width), STATUS_OK);
    std::vector<std::uint8_t> out(luminance.size());
    for (std::size_t y = 0; y * width < luminance.size(); ++y) {
        dither_row(&ditherer, luminance.data() + y * width, out.data() + y * width);
    }
    return out;
}

TEST(Dither, TargetsAreSortedAndOfEqualLuminanceTheFirstIsKept) {
    const std::int32_t luminance[] = {500, 900, 100, 900};
    const std::uint8_t value[] = {0, 1, 2, 3};
    const DitherTargets t = make_dither_targets(luminance, value, 4);
    ASSERT_EQ(t.count, 3u);
    EXPECT_EQ(t.luminance[0], 100);
    EXPECT_EQ(t.value[0], 2);
    EXPECT_EQ(t.luminance[1], 500);
    EXPECT_EQ(t.luminance[2], 900);
    EXPECT_EQ(t.value[2], 1);
}

// Small pictures worked by hand from the rules in input/dither.h. The
// targets are black 0, dark grey 5953, light grey 26344 and white 65535;
// nearest splits at their midpoints 2976.5, 16148.5 and 45939.5.
struct HandCase {
    const char* picture;
    DitherMethod method;
    std::vector<int> srgb;  // 4 x 4, top row first
    std::vector<std::uint8_t> levels;
};

const std::vector<int> kRamp = {32, 96, 160, 224, 32, 96, 160, 224, 32, 96, 160, 224, 32, 96, 160, 224};
const std::vector<int> kFlat(16, 128);
const std::vector<int> kEdge = {64, 64, 192, 192, 64, 64, 192, 192, 64, 64, 192, 192, 64, 64, 192, 192};

const HandCase kHandCases[] = {
    // Ramp: 32, 96, 160, 224 are 947, 7666, 23038 and 48850 in linear
    // light, each nearest to black, dark grey, light grey and white.
    {"ramp", DitherMethod::nearest, kRamp, {B, D, L, W, B, D, L, W, B, D, L, W, B, D, L, W}},
    // Ordered, by columns of the matrix (0 12 3 15 / 8 4 11 7 / 2 14 1 13 /
    // 10 6 9 5 from the top). 947 takes dark grey where 2 * 16 * 947 =
    // 30304 > (2 M + 1) * 5953, M <= 2: row 0 alone. 7666 is 1713 past dark
    // grey in a gap of 20391: M = 0 alone, which column 1 lacks. 23038 is
    // 17085 past it: M <= 12, rows 0 and 2. 48850 is 22506 past light grey
    // in a gap of 39191: M <= 8, rows 1 and 3.
    {"ramp", DitherMethod::ordered, kRamp, {D, D, L, L, B, D, D, W, B, D, L, L, B, D, D, W}},
    {"ramp", DitherMethod::ordered8, kRamp, {D, D, L, L, B, D, D, W, B, D, L, W, B, D, L, W}},
    {"ramp", DitherMethod::floyd_steinberg, kRamp, {B, D, L, W, B, D, L, L, B, D, L, W, D, D, L, L}},
    {"ramp", DitherMethod::atkinson, kRamp, {B, D, L, W, B, D, L, W, B, D, L, L, B, D, L, W}},
    // Flat 128: 14146, 0.402 of the way from dark grey (5953) to light grey
    // (26344, a gap of 20391). Nearest: dark grey everywhere.
    {"flat", DitherMethod::nearest, kFlat, std::vector<std::uint8_t>(16, D)},
    // Ordered: light grey where 2 * 16 * 8193 = 262176 > (2 M + 1) * 20391,
    // that is where M <= 5: of the rows 0 8 2 10 / 12 4 14 6 / 3 11 1 9 /
    // 15 7 13 5, the cells 0, 2 / 4 / 3, 1 / 5: six in sixteen.
    {"flat", DitherMethod::ordered, kFlat, {L, D, L, D, D, L, D, D, L, D, L, D, D, D, D, L}},
    {"flat", DitherMethod::ordered8, kFlat, {L, D, L, D, D, L, D, L, L, D, L, D, D, D, D, L}},
    // Floyd-Steinberg, row 0 left to right: 14146 takes dark grey, error
    // 8193, 7 * 8193 = 57351 to its right; there (57351 + 8) >> 4 = 3584
    // makes 17730, past 16148.5: light grey, error -8614; and so on. Row 1
    // runs right to left.
    {"flat", DitherMethod::floyd_steinberg, kFlat, {D, L, D, D, L, D, D, L, D, L, D, L, L, D, L, D}},
    {"flat", DitherMethod::atkinson, kFlat, {D, D, L, D, L, L, D, D, D, D, D, L, D, L, L, D}},
    // Edge: 64 (3360, just past the black / dark grey midpoint) beside 192
    // (34544, a little past light grey towards white).
    {"edge", DitherMethod::nearest, kEdge, {D, D, L, L, D, D, L, L, D, D, L, L, D, D, L, L}},
    {"edge", DitherMethod::ordered, kEdge, {D, D, W, L, B, D, L, L, D, B, W, L, B, D, L, L}},
    {"edge", DitherMethod::ordered8, kEdge, {D, D, W, L, B, D, L, L, D, B, W, L, B, D, L, L}},
    {"edge", DitherMethod::floyd_steinberg, kEdge, {D, B, L, L, D, D, L, L, D, D, L, W, D, D, L, L}},
    {"edge", DitherMethod::atkinson, kEdge, {D, D, L, L, D, D, L, L, B, D, L, L, D, D, L, L}},
};

TEST(Dither, SmallPicturesWorkedByHand) {
    for (const HandCase& c : kHandCases) {
        EXPECT_EQ(dithered(c.method, greys(), grey_picture(c.srgb), 4), c.levels) << c.picture << ", " << name_of(c.method);
    }
}

TEST(Dither, TwoTargetsForTheOneBitMode) {
    // Flat 128 is 14146 / 65535 = 21.6 % of white's light, 13.8 pixels of
    // 64, and never a grey. Ordered: white where 2 * 16 * 14146 > (2 M + 1)
    // * 65535, M <= 2, 3 cells of 16; at 8 x 8, M <= 13, 14 of 64. Error
    // diffusion loses what falls off the edges of so small a picture, and
    // Atkinson a quarter of every error besides.
    const std::vector<std::int32_t> flat = grey_picture(std::vector<int>(64, 128));
    const struct {
        DitherMethod method;
        int white;
    } cases[] = {{DitherMethod::nearest, 0},
                 {DitherMethod::ordered, 12},
                 {DitherMethod::ordered8, 14},
                 {DitherMethod::floyd_steinberg, 12},
                 {DitherMethod::atkinson, 6}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> out = dithered(c.method, white_and_black(), flat, 8);
        int white = 0;
        for (std::uint8_t level : out) {
            ASSERT_TRUE(level == W || level == B) << name_of(c.method);
            white += level == W;
        }
        EXPECT_EQ(white, c.white) << name_of(c.method);
    }
}

// ---- Properties over whole families of pictures ----------------------------

double mean_light(const std::vector<std::uint8_t>& levels) {
    double sum = 0;
    for (std::uint8_t level : levels) sum += LINEAR_LIGHT[GREY_LEVEL_VALUE[level]];
    return sum / static_cast<double>(levels.size());
}

// The gap between the two targets around a luminance.
std::int32_t gap_around(std::int32_t y) {
    const DitherTargets t = greys();
    for (unsigned k = 0; k + 1 < t.count; ++k) {
        if (y <= t.luminance[k + 1]) return t.luminance[k + 1] - t.luminance[k];
    }
    return 0;
}

// Every sRGB grey, flat over 64 x 64: error diffusion keeps its light within
// 1 % of white's (Floyd-Steinberg spreads the whole error; what is lost
// falls off the picture's edges), the 8 x 8 matrix within 1 % too, the 4 x 4
// one within its step of 1/16 of the gap around the grey (half a step each
// way), and Atkinson within an eighth of that gap: it passes on three
// quarters of each error, so a grey within an eighth of a level takes that
// level alone.
TEST(Dither, AFlatGreyKeepsItsLight) {
    for (int v = 0; v < 256; ++v) {
        const std::vector<std::int32_t> flat = grey_picture(std::vector<int>(64 * 64, v));
        const double wanted = LINEAR_LIGHT[v];
        const double gap = gap_around(LINEAR_LIGHT[v]);
        const struct {
            DitherMethod method;
            double within;
        } bounds[] = {
            {DitherMethod::floyd_steinberg, 0.01 * LINEAR_ONE},
            {DitherMethod::ordered8, 0.01 * LINEAR_ONE},
            {DitherMethod::ordered, gap / 32 + 1},
            {DitherMethod::atkinson, gap / 8 + 1},
        };
        for (const auto& bound : bounds) {
            const double got = mean_light(dithered(bound.method, greys(), flat, 64));
            EXPECT_NEAR(got, wanted, bound.within) << "sRGB " << v << ", " << name_of(bound.method);
        }
    }
}

// Seeded ramps from a random grey to a lighter one (at least 64 apart), in
// 16 steps of 8 columns and 32 rows: the light of each step never falls
// below the step before. A dither pattern is made of cells, not columns
// (the larger matrix is 8 wide), so the steps are judged whole.
TEST(Dither, ARampNeverGetsDarker) {
    std::mt19937 random(20);
    constexpr std::uint32_t kSteps = 16, kStepWidth = 8, kRows = 32, kWidth = kSteps * kStepWidth;
    for (int trial = 0; trial < 40; ++trial) {
        const int from = static_cast<int>(below(random, 192));
        const int to = from + 64 + static_cast<int>(below(random, static_cast<std::uint32_t>(192 - from)));
        std::vector<int> srgb;
        for (std::uint32_t y = 0; y < kRows; ++y) {
            for (std::uint32_t x = 0; x < kWidth; ++x) {
                srgb.push_back(from + (to - from) * static_cast<int>(x / kStepWidth) / static_cast<int>(kSteps - 1));
            }
        }
        for (DitherMethod method : kMethods) {
            const std::vector<std::uint8_t> out = dithered(method, greys(), grey_picture(srgb), kWidth);
            double before = -1;
            for (std::uint32_t step = 0; step < kSteps; ++step) {
                double light = 0;
                for (std::uint32_t y = 0; y < kRows; ++y) {
                    for (std::uint32_t x = step * kStepWidth; x < (step + 1) * kStepWidth; ++x) {
                        light += LINEAR_LIGHT[GREY_LEVEL_VALUE[out[y * kWidth + x]]];
                    }
                }
                EXPECT_GE(light, before) << name_of(method) << ", ramp " << from << " to " << to << ", step " << step;
                before = light;
            }
        }
    }
}

// Seeded pictures of the output's own greys, with transparent pixels among
// them: no error arises, so every pixel keeps its level, in both target sets.
TEST(Dither, ExactGreysStayExactAndTransparentPixelsStayTransparent) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 8; ++trial) {
        const std::uint32_t width = 1 + below(random, 40);
        const std::uint32_t height = 1 + below(random, 40);
        for (bool two : {false, true}) {
            std::vector<int> srgb;
            std::vector<std::uint8_t> wanted;
            for (std::uint32_t i = 0; i < width * height; ++i) {
                const std::uint32_t pick = below(random, 5);
                const std::uint8_t level = pick == 4 ? T : two ? (pick < 2 ? W : B) : static_cast<std::uint8_t>(pick);
                wanted.push_back(level);
                srgb.push_back(level == T ? -1 : GREY_LEVEL_VALUE[level]);
            }
            for (DitherMethod method : kMethods) {
                EXPECT_EQ(dithered(method, two ? white_and_black() : greys(), grey_picture(srgb), width), wanted)
                    << name_of(method) << ", " << width << " x " << height << (two ? ", two targets" : "");
            }
        }
    }
}

// A transparent pixel takes no error and passes none on: the shares that
// fall on it are dropped, so a grey behind it along a row starts afresh.
TEST(Dither, ErrorStopsAtATransparentPixel) {
    const struct {
        DitherMethod method;
        int reach;  // how far along a row the method hands on error
    } cases[] = {{DitherMethod::floyd_steinberg, 1}, {DitherMethod::atkinson, 2}};
    for (const auto& c : cases) {
        std::vector<int> row = {128};
        for (int i = 0; i < c.reach; ++i) row.push_back(-1);
        row.push_back(128);
        const std::vector<std::uint8_t> alone = dithered(c.method, greys(), grey_picture({128}), 1);
        const std::vector<std::uint8_t> cut = dithered(c.method, greys(), grey_picture(row), static_cast<std::uint32_t>(row.size()));
        std::vector<std::uint8_t> wanted(row.size(), T);
        wanted.front() = alone[0];
        wanted.back() = alone[0];
        EXPECT_EQ(cut, wanted) << name_of(c.method);
    }
}

}  // namespace
