/*
 * Runs palettes and index bytes through the mapping's calls in their working order: start, a note
 * for each row, then the finish that rewrites the bytes. map_palette holds that sequence. The
 * tests give it a table of one-row pictures, a row with a transparent white, a picture of too many
 * colours whose samples must come in row order, and a palette read from a PNG built in memory.
 */
#include "input/palette_mapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/png_builder.h"
#include "support/png_whole.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t W = LEVEL_WHITE, L = LEVEL_LIGHT_GREY, D = LEVEL_DARK_GREY, B = LEVEL_BLACK,
                       T = LEVEL_TRANSPARENT;

// The rows as -c alone maps a palette picture: the entries of each row
// noted as it comes, then the indices turned into levels in place.
Status map_palette(const PaletteColour* palette, std::uint16_t count, std::uint32_t width, Bytes* pixels,
                   ColourReport* report) {
    PaletteMapping mapping;
    start_palette_mapping(&mapping, palette, count, width);
    // The width must not be 0, and pixels should hold whole rows: a remainder would go unnoted yet
    // still be mapped.
    const std::uint32_t height = static_cast<std::uint32_t>(pixels->size() / width);
    for (std::uint32_t y = 0; y < height; ++y) note_palette_row(&mapping, y, pixels->data() + std::size_t{y} * width);
    return finish_palette_mapping(mapping, pixels->data(), pixels->size(), report);
}

struct PaletteCase {
    const char* name;
    std::vector<PaletteColour> palette;
    Bytes indices;
    Status status;
    ColourRule rule;
    // Left empty where the status is a failure, since levels are compared only on STATUS_OK.
    Bytes levels;
};

TEST(PaletteMapping, PalettePicturesFollowTheRules) {
    // All 256 entries are greys, so the number of colours does not matter and each goes by its own
    // value. The case takes both sides of each step: 213 and 212, 128 and 127, 43 and 42.
    std::vector<PaletteColour> pillow_greys;
    for (unsigned v = 0; v < 256; ++v) {
        const std::uint8_t g = static_cast<std::uint8_t>(v);
        pillow_greys.push_back(PaletteColour{g, g, g, 255});
    }
    // Sixteen colours that differ in red alone, 0 to 240 in steps of 16. Using entries 15, 0 and 7
    // leaves three to rank: white, black and, between them, dark grey. Entries 1 to 5 make five,
    // one too many.
    std::vector<PaletteColour> rainbow;
    for (unsigned v = 0; v < 16; ++v) rainbow.push_back(PaletteColour{static_cast<std::uint8_t>(v * 16), 0, 255, 255});
    // A palette of at most four colours counts whole. So the greens use two entries but get black
    // and dark grey as the lowest of four, and the equal-luminance case fails although its pixels
    // use entry 0 alone. Alphas 127 and 128 lie on either side of the default threshold.
    const std::vector<PaletteCase> cases = {
        {"ImageMagick's grey palette: black, #555, white",
         {{0, 0, 0, 255}, {0x55, 0x55, 0x55, 255}, {255, 255, 255, 255}},
         {0, 1, 2, 2, 1, 0},
         STATUS_OK,
         ColourRule::greys,
         {B, D, W, W, D, B}},
        {"Pillow's 256 greys", pillow_greys, {255, 213, 212, 128, 127, 43, 42, 0}, STATUS_OK, ColourRule::greys,
         {W, W, L, L, D, D, B, B}},
        {"four greens rank by the palette, used or not",
         {{15, 56, 15, 255}, {48, 98, 48, 255}, {139, 172, 15, 255}, {155, 188, 15, 255}},
         {0, 1, 0, 1},
         STATUS_OK,
         ColourRule::ranked,
         {B, D, B, D}},
        {"a palette of many colours ranks those in use",
         rainbow,
         {15, 0, 7, 15},
         STATUS_OK,
         ColourRule::ranked,
         {W, B, D, W}},
        {"a palette of many colours, five in use", rainbow, {1, 2, 3, 4, 5, 1}, STATUS_BAD_DEPTH,
         ColourRule::too_many_colours, {}},
        {"entries of one colour are one colour",
         {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}, {9, 9, 9, 255}},
         {0, 1, 2, 3, 4, 5},
         STATUS_OK,
         ColourRule::ranked,
         {W, D, W, D, W, B}},
        {"tRNS: entries below alpha 128 are transparent and not colours",
         {{255, 0, 0, 0}, {0, 255, 0, 127}, {0, 0, 255, 128}, {255, 255, 255, 255}, {1, 2, 3, 0}, {4, 5, 6, 0},
          {7, 8, 9, 0}},
         {0, 1, 2, 3, 4, 5, 6},
         STATUS_OK,
         ColourRule::ranked,
         {T, T, B, W, T, T, T}},
        {"an index past the palette is transparent", {{0, 0, 0, 255}, {255, 255, 255, 255}}, {0, 1, 2, 200},
         STATUS_OK, ColourRule::greys, {B, W, T, T}},
        {"equal luminance in the palette", {{0, 23, 0, 255}, {3, 0, 219, 255}}, {0, 0}, STATUS_BAD_DEPTH,
         ColourRule::equal_luminance, {}},
        {"only transparent entries", {{0, 23, 0, 0}}, {0, 0, 0}, STATUS_OK, ColourRule::all_transparent, {T, T, T}},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes levels = c.indices;
        ColourReport report{};
        EXPECT_EQ(map_palette(c.palette.data(), static_cast<std::uint16_t>(c.palette.size()),
                              static_cast<std::uint32_t>(c.indices.size()), &levels, &report),
                  c.status);
        EXPECT_EQ(report.rule, c.rule);
        if (c.status == STATUS_OK) {
            EXPECT_EQ(levels, c.levels);
        }
    }
}

TEST(PaletteMapping, APaletteMapsInPlace) {
    const std::vector<PaletteColour> palette = {{0, 0, 0, 255}, {0x55, 0x55, 0x55, 255}, {255, 255, 255, 0}};
    // Each byte is looked up once: a level just written must not be taken for an index and mapped
    // again.
    Bytes pixels = {2, 1, 0, 1, 2};
    ColourReport report{};
    ASSERT_EQ(map_palette(palette.data(), 3, 5, &pixels, &report), STATUS_OK);
    EXPECT_EQ(pixels, (Bytes{T, D, B, D, T}));
}

TEST(PaletteMapping, TooManyPaletteColoursAreSampledInRowOrder) {
    std::vector<PaletteColour> palette;
    for (unsigned v = 0; v < 8; ++v) palette.push_back(PaletteColour{static_cast<std::uint8_t>(30 * v), 0, 0, 255});
    // 4 x 3; entry 7 first at (0, 0), 3 at (0, 1), then 5, 6 and 2.
    const Bytes indices = {7, 7, 7, 7, 3, 5, 3, 6, 2, 2, 2, 7};
    ColourReport report{};
    Bytes levels = indices;
    ASSERT_EQ(map_palette(palette.data(), 8, 4, &levels, &report), STATUS_BAD_DEPTH);
    EXPECT_EQ(report.distinct_count, 5u);
    ASSERT_EQ(report.sample_count, 5);
    // Entry, x, y. Entry 5 is first at place 5, which at width 4 is (1, 1), and entry 6 at place
    // 7, (3, 1). The last pixel uses entry 7 again and must not move its first place from (0, 0).
    const std::uint32_t expect[5][3] = {{7, 0, 0}, {3, 0, 1}, {5, 1, 1}, {6, 3, 1}, {2, 0, 2}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.samples[i].colour.r, 30 * expect[i][0]);
        EXPECT_EQ(report.samples[i].x, expect[i][1]);
        EXPECT_EQ(report.samples[i].y, expect[i][2]);
    }
}


// From a PNG file through the reader: the alpha tRNS gives each entry.
TEST(PaletteMapping, APngPalettesTransparency) {
    TestPng trns;
    trns.width = 4;
    trns.height = 1;
    trns.colour_type = 3;
    trns.bit_depth = 2;
    trns.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Three alphas for four entries: PNG takes an entry that tRNS does not reach as opaque, so
    // white counts. Red, at alpha 0, does not, which leaves three colours to rank.
    trns.palette_alpha = {0, 255, 255};
    trns.samples = {0, 1, 2, 3};
    const Bytes file = make_png(trns);
    PngPicture picture;
    PngError error{};
    ASSERT_EQ(decode_png_whole(file.data(), file.size(), &picture, &error), STATUS_OK);
    ASSERT_EQ(picture.kind, PngPixels::indices);
    PaletteColour palette[256];
    // The reader keeps colours and alphas apart. All 256 are joined here, and palette_count tells
    // the mapping how many to use.
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = PaletteColour{picture.palette[i].r, picture.palette[i].g, picture.palette[i].b,
                                   picture.palette_alpha[i]};
    }
    Bytes levels(picture.pixels.bytes(), picture.pixels.bytes() + picture.pixels.size());
    ColourReport report{};
    ASSERT_EQ(map_palette(palette, picture.palette_count, trns.width, &levels, &report), STATUS_OK);
    EXPECT_EQ(report.rule, ColourRule::ranked);
    // Green, the middle of three, gets light grey, where the rainbow's middle colour got dark
    // grey: the middle level is not fixed.
    EXPECT_EQ(levels, (Bytes{T, L, B, W}));
}

}  // namespace
