#include "input/colour_levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "input/linear_light.h"

namespace {

constexpr std::uint8_t W = LEVEL_WHITE, L = LEVEL_LIGHT_GREY, D = LEVEL_DARK_GREY, B = LEVEL_BLACK;
constexpr std::uint8_t T = LEVEL_TRANSPARENT;

using Levels = std::vector<std::uint8_t>;

ConvertOptions options_of(Mode mode, DitherMethod dither, const std::vector<std::uint32_t>& colours = {},
                          PaletteOrder order = PaletteOrder::normal) {
    ConvertOptions o{};
    o.mode = mode;
    o.palette_order = order;
    o.by_colour = true;
    o.dither = dither;
    if (!colours.empty()) {
        o.colours.given = true;
        for (std::size_t i = 0; i < 4; ++i) {
            o.colours.colours[i] = Rgb{static_cast<std::uint8_t>(colours[i] >> 16), static_cast<std::uint8_t>(colours[i] >> 8),
                                       static_cast<std::uint8_t>(colours[i])};
        }
    }
    return o;
}

// 0xRRGGBB opaque, or kClear.
constexpr std::uint32_t kClear = 0xFF000000u;

std::vector<std::uint8_t> rgba_of(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t p : pixels) {
        out.push_back(static_cast<std::uint8_t>(p >> 16));
        out.push_back(static_cast<std::uint8_t>(p >> 8));
        out.push_back(static_cast<std::uint8_t>(p));
        out.push_back(p == kClear ? 0 : 255);
    }
    return out;
}

struct Staged {
    Status status = STATUS_OK;
    ColourReport report{};
    Levels levels;
};

// The stage as the conversion drives it, over RGBA rows top row first.
Staged run_rgba(const ConvertOptions& options, std::uint32_t width, const std::vector<std::uint8_t>& rgba) {
    const std::uint32_t height = static_cast<std::uint32_t>(rgba.size() / 4 / width);
    ColourLevels stage;
    start_colour_levels(&stage, options, width, height);
    Staged run;
    run.levels.assign(std::size_t{width} * height, 0xEE);
    for (std::uint32_t y = 0; y < height && run.status == STATUS_OK; ++y) {
        run.status = colour_levels_rgba_row(&stage, y, rgba.data() + std::size_t{y} * width * 4, run.levels.data());
    }
    if (run.status == STATUS_OK || (run.status == STATUS_BAD_DEPTH && colour_levels_refused(stage))) {
        run.status = finish_colour_levels(&stage, RowPixels::rgba, run.levels.data(), &run.report);
    }
    return run;
}

Staged run_rgba(const ConvertOptions& options, std::uint32_t width, const std::vector<std::uint32_t>& pixels) {
    return run_rgba(options, width, rgba_of(pixels));
}

// The same over a palette picture, its rows given bottom row first as
// run-length data gives them.
Staged run_palette(const ConvertOptions& options, std::uint32_t width, const std::vector<PaletteColour>& palette,
                const Levels& indices) {
    const std::uint32_t height = static_cast<std::uint32_t>(indices.size() / width);
    ColourLevels stage;
    start_colour_levels(&stage, options, width, height);
    colour_levels_palette(&stage, palette.data(), static_cast<std::uint16_t>(palette.size()));
    Staged run;
    run.levels = indices;
    for (std::uint32_t y = height; y-- > 0;) colour_levels_index_row(&stage, y, run.levels.data() + std::size_t{y} * width);
    run.status = finish_colour_levels(&stage, RowPixels::indices, run.levels.data(), &run.report);
    return run;
}

PaletteColour entry(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return PaletteColour{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb), alpha};
}

// The kernel alone over the pixels' luminance, for what the stage must give
// when it dithers.
Levels dithered_directly(const ConvertOptions& options, std::uint32_t width, const std::vector<std::uint8_t>& rgba) {
    ColourLevels stage;
    start_colour_levels(&stage, options, width, 1);  // for its targets
    Ditherer ditherer;
    EXPECT_EQ(start_dither(&ditherer, options.dither, stage.targets, width), STATUS_OK);
    const std::size_t pixels = rgba.size() / 4;
    std::vector<std::int32_t> luminance(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = rgba.data() + 4 * i;
        luminance[i] = p[3] < options.alpha_threshold ? DITHER_TRANSPARENT : linear_luminance(p[0], p[1], p[2]);
    }
    Levels out(pixels);
    for (std::size_t y = 0; y * width < pixels; ++y) dither_row(&ditherer, luminance.data() + y * width, out.data() + y * width);
    return out;
}

// The greens of an old handheld, lightest first, and a red of no level.
constexpr std::uint32_t g0 = 0x9BBC0F, g1 = 0x8BAC0F, g2 = 0x306230, g3 = 0x0F380F;

// Which pictures --dither leaves as -c maps them, and which it dithers.
TEST(ColourLevels, WhatDitheringLeavesAlone) {
    const std::vector<std::uint32_t> four_greys = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000, kClear, 0xAAAAAA, 0, 0xFFFFFF};
    const std::vector<std::uint32_t> greens = {g2, g0, g3, g1, g1, g3, g0, g2};
    const std::vector<std::uint32_t> black_white = {0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, kClear, 0xFFFFFF};
    const std::vector<std::uint32_t> red_blue = {0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF, kClear, kClear, 0xFF0000, 0x0000FF};
    const std::vector<std::uint32_t> flat_grey(8, 0x808080);
    const std::vector<std::uint32_t> flat_orange(8, 0xFF8000);
    const std::vector<std::uint32_t> equal = {0x646E64, 0x756495, 0x646E64, 0x756495, 0, 0, 0, 0};
    const std::vector<std::uint32_t> five = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808000, 0, 0, 0};
    const struct {
        const char* name;
        Mode mode;
        std::vector<std::uint32_t> pixels;
        ColourRule rule;
        Levels levels;  // empty: dithered, compared with the kernel's own
    } cases[] = {
        {"the four greys stay", Mode::pgd_2bit, four_greys, ColourRule::greys, {W, L, D, B, T, L, B, W}},
        {"four colours ranked as -c ranks them", Mode::pgd_2bit, greens, ColourRule::ranked, {D, W, B, L, L, B, W, D}},
        {"a single colour takes its nearest level", Mode::pgd_2bit, flat_orange, ColourRule::ranked, Levels(8, L)},
        {"a flat grey of no level is dithered", Mode::pgd_2bit, flat_grey, ColourRule::dithered, {}},
        {"colours of equal luminance are dithered", Mode::pgd_2bit, equal, ColourRule::dithered, {}},
        {"five colours are dithered", Mode::pgd_2bit, five, ColourRule::dithered, {}},
        {"1-bit: white and black stay", Mode::pgd_1bit, black_white, ColourRule::greys, {B, W, W, B, B, B, T, W}},
        {"1-bit: the greys between are dithered", Mode::pgd_1bit, four_greys, ColourRule::dithered, {}},
        {"1-bit: two colours ranked", Mode::pgd_1bit, red_blue, ColourRule::ranked, {W, B, W, B, T, T, W, B}},
        {"1-bit: four colours are dithered", Mode::pgd_1bit, greens, ColourRule::dithered, {}},
    };
    for (const auto& c : cases) {
        for (DitherMethod method : {DitherMethod::nearest, DitherMethod::floyd_steinberg, DitherMethod::ordered}) {
            const ConvertOptions options = options_of(c.mode, method);
            const Staged run = run_rgba(options, 4, c.pixels);
            ASSERT_EQ(run.status, STATUS_OK) << c.name;
            EXPECT_EQ(run.report.rule, c.rule) << c.name;
            if (c.rule == ColourRule::dithered) {
                EXPECT_EQ(run.levels, dithered_directly(options, 4, rgba_of(c.pixels))) << c.name;
            } else if (!c.levels.empty()) {
                EXPECT_EQ(run.levels, c.levels) << c.name;
            }
        }
    }
    const Staged ranked = run_rgba(options_of(Mode::pgd_1bit, DitherMethod::atkinson), 4, red_blue);
    EXPECT_EQ(ranked.report.ranked_count, 2);
}

// The fifth colour may come late: the rows before it waited as slots of
// their colours and are dithered as if the picture had been dithered from
// its first row.
TEST(ColourLevels, ColoursFoundLateAreDitheredFromTheFirstRow) {
    std::mt19937 random(3);
    constexpr std::uint32_t width = 24, height = 20;
    std::vector<std::uint32_t> pixels;
    // Greys of no level: their rows are dithered whenever the picture ends.
    const std::uint32_t few[] = {0x404040, 0xC0C0C0, 0x808080, kClear};
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t r = static_cast<std::uint32_t>(random());
            // Three greys and transparency for eleven rows, then any colour.
            pixels.push_back(y < 11 ? few[r % 4] : (r & 0xFFFFFF));
        }
    }
    for (DitherMethod method : {DitherMethod::floyd_steinberg, DitherMethod::atkinson, DitherMethod::ordered8}) {
        for (Mode mode : {Mode::pgd_2bit_mask, Mode::pgd_1bit}) {
            const ConvertOptions options = options_of(mode, method);
            const Staged run = run_rgba(options, width, pixels);
            ASSERT_EQ(run.status, STATUS_OK);
            EXPECT_EQ(run.report.rule, ColourRule::dithered);
            EXPECT_EQ(run.levels, dithered_directly(options, width, rgba_of(pixels)));
            // Rows of the three greys alone are dithered at the end, the same way.
            std::vector<std::uint32_t> top(pixels.begin(), pixels.begin() + 11 * width);
            const Staged held = run_rgba(options, width, top);
            EXPECT_EQ(held.report.rule, ColourRule::dithered);
            EXPECT_EQ(held.levels, dithered_directly(options, width, rgba_of(top)));
        }
    }
}

// A palette picture dithers as the RGBA picture of its colours does,
// whatever order its rows come in.
TEST(ColourLevels, PaletteAndTrueColourDitherAlike) {
    std::mt19937 random(5);
    std::vector<PaletteColour> palette;
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = static_cast<std::uint32_t>(random()) & 0xFFFFFF;
        const std::uint8_t alpha = i == 3 ? 0 : (i == 7 ? 127 : 255);
        palette.push_back(entry(rgb, alpha));
        colours.push_back(alpha < 128 ? kClear : rgb);
    }
    constexpr std::uint32_t width = 17, height = 9;
    Levels indices;
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t i = 0; i < width * height; ++i) {
        // Index 20 is past the palette's end: transparent.
        const std::uint8_t index = static_cast<std::uint8_t>(i % 29 == 0 ? 20 : random() % 16);
        indices.push_back(index);
        pixels.push_back(index < 16 ? colours[index] : kClear);
    }
    for (DitherMethod method : {DitherMethod::nearest, DitherMethod::ordered, DitherMethod::floyd_steinberg,
                                DitherMethod::atkinson}) {
        const ConvertOptions options = options_of(Mode::pgd_2bit_mask, method);
        const Staged by_palette = run_palette(options, width, palette, indices);
        const Staged by_rgba = run_rgba(options, width, pixels);
        ASSERT_EQ(by_palette.status, STATUS_OK);
        EXPECT_EQ(by_palette.report.rule, ColourRule::dithered);
        EXPECT_EQ(by_palette.levels, by_rgba.levels);
    }
}

TEST(ColourLevels, AColourMapMapsExactlyItsColours) {
    const std::vector<std::uint32_t> map = {g0, g1, g2, g3};
    // No ranking: the list decides, even where luminance would not (g1 is
    // listed lighter than g0 here).
    const std::vector<std::uint32_t> swapped = {g1, g0, g2, g3};
    const std::vector<std::uint32_t> pixels = {g3, g2, g1, g0, kClear, g0, g0, g0};
    const Staged run = run_rgba(options_of(Mode::pgd_2bit_mask, DitherMethod::none, swapped), 4, pixels);
    ASSERT_EQ(run.status, STATUS_OK);
    EXPECT_EQ(run.report.rule, ColourRule::colour_map);
    EXPECT_EQ(run.levels, (Levels{B, D, W, L, T, L, L, L}));
    const Staged palette =
        run_palette(options_of(Mode::pgd_2bit_mask, DitherMethod::none, map), 4,
                    {entry(g3), entry(g2), entry(g1), entry(g0), entry(0xFF0000, 0), entry(0x00FF00)}, {0, 1, 2, 3, 4, 3, 3, 3});
    ASSERT_EQ(palette.status, STATUS_OK);
    // A palette entry none of the pixels uses may hold any colour.
    EXPECT_EQ(palette.levels, (Levels{B, D, L, W, T, W, W, W}));
    // With --dither a picture of the map's colours alone is the map's.
    const Staged dithered = run_rgba(options_of(Mode::pgd_2bit, DitherMethod::floyd_steinberg, map), 4, pixels);
    EXPECT_EQ(dithered.report.rule, ColourRule::colour_map);
    EXPECT_EQ(dithered.levels, (Levels{B, D, L, W, T, W, W, W}));
}

TEST(ColourLevels, AColourOutsideTheMapIsRefusedAtItsFirstPixel) {
    const std::vector<std::uint32_t> map = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
    // Row 0 holds only the map's colours (and a transparent red); row 1 a
    // grey of no level at x 2, and a red after it.
    const std::vector<std::uint32_t> pixels = {0xFFFFFF, kClear, 0, 0x555555, 0xAAAAAA, 0, 0x808080, 0xFF0000};
    const Staged run = run_rgba(options_of(Mode::pgd_2bit, DitherMethod::none, map), 4, pixels);
    EXPECT_EQ(run.status, STATUS_BAD_DEPTH);
    EXPECT_EQ(run.report.rule, ColourRule::outside_map);
    ASSERT_EQ(run.report.sample_count, 1);
    EXPECT_EQ(run.report.samples[0].x, 2u);
    EXPECT_EQ(run.report.samples[0].y, 1u);
    EXPECT_EQ(run.report.samples[0].colour.r, 0x80);
    // The palette's rows come bottom first: the first pixel is still the
    // first in reading order, not the first met.
    const std::vector<PaletteColour> palette = {entry(0xFFFFFF), entry(0x000000), entry(0x808080), entry(0xFF0000)};
    const Staged indexed = run_palette(options_of(Mode::pgd_2bit, DitherMethod::none, map), 3, palette,
                                    {0, 1, 0, 1, 0, 3, 2, 3, 2});
    EXPECT_EQ(indexed.status, STATUS_BAD_DEPTH);
    ASSERT_EQ(indexed.report.rule, ColourRule::outside_map);
    EXPECT_EQ(indexed.report.samples[0].x, 2u);
    EXPECT_EQ(indexed.report.samples[0].y, 1u);
    EXPECT_EQ(indexed.report.samples[0].colour.g, 0x00);
    // Under --dither the same colours are dithered to the map's instead.
    const Staged dithered = run_rgba(options_of(Mode::pgd_2bit, DitherMethod::nearest, map), 4, pixels);
    ASSERT_EQ(dithered.status, STATUS_OK);
    EXPECT_EQ(dithered.report.rule, ColourRule::dithered);
    // 0x808080 (14146) and red (13933) both lie nearer dark grey (5953) than
    // light grey (26344) in linear light.
    EXPECT_EQ(dithered.levels, (Levels{W, T, B, D, L, B, D, D}));
}

// Dithering to the map's colours by their luminance: a map of four greens
// puts a flat grey between the greens whose light lies around it.
TEST(ColourLevels, DitheringToAColourMapUsesItsLuminance) {
    const std::vector<std::uint32_t> map = {g0, g1, g2, g3};
    // 0x707070 is 10619, between the dark green's 6276 and the lighter
    // green's 22956, nearer the dark one.
    const std::int32_t grey = linear_luminance(0x70, 0x70, 0x70);
    ASSERT_GT(grey, linear_luminance(Rgb{0x30, 0x62, 0x30}));
    ASSERT_LT(grey, linear_luminance(Rgb{0x8B, 0xAC, 0x0F}));
    const Staged run = run_rgba(options_of(Mode::pgd_2bit, DitherMethod::floyd_steinberg, map), 8,
                             std::vector<std::uint32_t>(64, 0x707070));
    ASSERT_EQ(run.status, STATUS_OK);
    int light = 0, dark = 0;
    for (std::uint8_t level : run.levels) {
        ASSERT_TRUE(level == L || level == D);
        light += level == L;
        dark += level == D;
    }
    EXPECT_GT(light, 0);
    EXPECT_GT(dark, light);
}

TEST(ColourLevels, AlphaBelowTheThresholdIsTransparent) {
    std::vector<std::uint8_t> rgba = rgba_of({0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF});
    const std::uint8_t alphas[] = {0, 1, 127, 128, 254, 255};
    for (std::size_t i = 0; i < 6; ++i) rgba[4 * i + 3] = alphas[i];
    const struct {
        std::uint8_t threshold;
        Levels levels;
    } cases[] = {
        {0, {B, B, B, B, W, W}},
        {1, {T, B, B, B, W, W}},
        {128, {T, T, T, B, W, W}},
        {255, {T, T, T, T, T, W}},
    };
    for (const auto& c : cases) {
        for (DitherMethod method : {DitherMethod::none, DitherMethod::floyd_steinberg}) {
            ConvertOptions options = options_of(Mode::pgd_2bit_mask, method);
            options.alpha_threshold = c.threshold;
            EXPECT_EQ(run_rgba(options, 6, rgba).levels, c.levels) << int{c.threshold};
            std::vector<PaletteColour> palette;
            for (std::size_t i = 0; i < 6; ++i) palette.push_back(entry(i < 4 ? 0 : 0xFFFFFF, alphas[i]));
            EXPECT_EQ(run_palette(options, 6, palette, {0, 1, 2, 3, 4, 5}).levels, c.levels) << int{c.threshold};
        }
    }
}

// -r says how a file's indices run; under --colours and --dither the colours
// decide, so the stage hands the encoder levels it will turn back.
TEST(ColourLevels, ReversedOrderLeavesTheColoursAlone) {
    const std::vector<std::uint32_t> map = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
    const std::vector<std::uint32_t> pixels = {0xFFFFFF, 0xAAAAAA, 0x555555, 0, kClear, 0x808080, 0x202020, 0xE0E0E0};
    for (DitherMethod method : {DitherMethod::floyd_steinberg, DitherMethod::ordered}) {
        const Staged normal = run_rgba(options_of(Mode::pgd_2bit_mask, method), 4, pixels);
        const Staged reversed = run_rgba(options_of(Mode::pgd_2bit_mask, method, {}, PaletteOrder::reversed), 4, pixels);
        ASSERT_EQ(normal.levels.size(), reversed.levels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_EQ(reversed.levels[i], normal.levels[i] == T ? T : normal.levels[i] ^ 3) << i;
        }
    }
    const std::vector<std::uint32_t> exact(pixels.begin(), pixels.begin() + 5);
    const Staged mapped = run_rgba(options_of(Mode::pgd_2bit_mask, DitherMethod::none, map, PaletteOrder::reversed), 5, exact);
    EXPECT_EQ(mapped.levels, (Levels{B, D, L, W, T}));
    // -c alone keeps its rule: its levels go to the encoder as they are.
    ConvertOptions plain = options_of(Mode::pgd_2bit_mask, DitherMethod::none, {}, PaletteOrder::reversed);
    EXPECT_EQ(run_rgba(plain, 5, exact).levels, (Levels{W, L, D, B, T}));
}

}  // namespace
