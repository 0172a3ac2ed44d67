#include "image/conversion_warnings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// Rows of indices at 4 or 8 bits, top row first, with the colours of
// entries 0 to 3 as a file gives them.
struct Picture {
    std::size_t width;
    std::size_t height;
    unsigned depth;
    std::size_t row_bytes;
    std::vector<unsigned char> rows;
    PaletteHead palette;
};

Picture picture(std::int32_t width, std::int32_t depth, const std::vector<std::uint8_t>& indices,
                const std::vector<Rgb>& palette) {
    EXPECT_EQ(indices.size() % static_cast<std::size_t>(width), 0u) << "whole rows only";
    Picture p{};
    p.width = static_cast<std::size_t>(width);
    p.height = indices.size() / p.width;
    p.depth = static_cast<unsigned>(depth);
    p.row_bytes = (p.width * p.depth + 7) / 8;
    p.rows.assign(p.row_bytes * p.height, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::size_t x = i % p.width;
        const std::size_t y = i / p.width;
        unsigned char* row = p.rows.data() + y * p.row_bytes;
        if (depth == 8) {
            row[x] = indices[i];
        } else {
            row[x / 2] = static_cast<unsigned char>(row[x / 2] | (x % 2 == 0 ? indices[i] << 4 : indices[i]));
        }
    }
    p.palette.count = static_cast<std::int32_t>(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        p.palette.colours[i][0] = palette[i].r;
        p.palette.colours[i][1] = palette[i].g;
        p.palette.colours[i][2] = palette[i].b;
    }
    return p;
}

// The rows, top row first, through the census as the conversion counts
// them, then the warnings of what it counted.
ConvertWarnings warnings_of(const ConvertOptions& options, const Picture& p) {
    IndexCensus census = start_census(options, p.palette);
    for (std::size_t y = 0; y < p.height; ++y) census_row(&census, y, p.rows.data() + y * p.row_bytes, p.depth, p.width);
    ConvertWarnings warnings;
    add_conversion_warnings(options, p.palette, census, &warnings);
    return warnings;
}

const std::vector<Rgb> kLightToDark = {{255, 255, 255}, {170, 170, 170}, {85, 85, 85}, {0, 0, 0}};
// ImageMagick's four greys: black, #555, white, #AAA.
const std::vector<Rgb> kImageMagick = {{0, 0, 0}, {85, 85, 85}, {255, 255, 255}, {170, 170, 170}};
// Pillow's greyscale L: entry i is grey i.
const std::vector<Rgb> kPillowL = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};

struct WarningCase {
    const char* name;
    Mode mode;
    PaletteOrder order;
    std::int32_t width;
    std::int32_t depth;
    std::vector<std::uint8_t> indices;
    std::vector<Rgb> palette;
    std::vector<Diagnosis> expected;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

Diagnosis fact(Fact f, std::int64_t v0, std::int64_t v1, std::int64_t v2, std::int64_t v3) {
    Diagnosis d;
    diagnose(&d, f, v0, v1, v2, v3);
    return d;
}

const std::vector<std::uint8_t> kAllFour = {0, 1, 2, 3, 3, 2, 1, 0};

const WarningCase kCases[] = {
    {"GreysInOrder", Mode::pgd_2bit, PaletteOrder::normal, 4, 8, kAllFour, kLightToDark, {}},
    {"GreysInOrderReversedWants", Mode::pgd_2bit, PaletteOrder::reversed, 4, 8, kAllFour, kLightToDark,
     {fact(Fact::palette_not_dark_to_light, 255, 170, 85, 0)}},
    {"PillowSuggestsReversed", Mode::pgd_2bit, PaletteOrder::normal, 4, 8, kAllFour, kPillowL,
     {fact(Fact::palette_not_light_to_dark, 0, 1, 2, 3)}},
    {"PillowReversedFits", Mode::pgd_2bit, PaletteOrder::reversed, 4, 8, kAllFour, kPillowL, {}},
    // Black, #555, white: no order fits all three.
    {"ImageMagickFitsNeither", Mode::pgd_2bit_mask, PaletteOrder::normal, 4, 8, kAllFour, kImageMagick,
     {fact(Fact::palette_out_of_order, 0, 85, 255, 170)}},
    // Entries the picture does not use are not looked at.
    {"UnusedEntriesIgnored", Mode::pgd_2bit, PaletteOrder::normal, 4, 8, {0, 2, 3, 3},
     {{255, 255, 255}, {0, 0, 0}, {85, 85, 85}, {0, 0, 0}}, {}},
    {"OneEntryComparesNothing", Mode::pgd_2bit, PaletteOrder::reversed, 2, 8, {2, 2}, kLightToDark, {}},
    // A file with fewer colours than the picture uses: only known ones count.
    {"ShortPalette", Mode::pgd_2bit, PaletteOrder::normal, 4, 8, kAllFour, {{0, 0, 0}}, {}},
    // The 1-bit mode: entry 0 against the others only.
    {"OneBitOrderOfTheRestIsFree", Mode::pgd_1bit, PaletteOrder::normal, 4, 8, kAllFour,
     {{255, 255, 255}, {0, 0, 0}, {90, 90, 90}, {10, 10, 10}}, {}},
    {"OneBitEntryZeroDark", Mode::pgd_1bit, PaletteOrder::normal, 4, 8, kAllFour,
     {{0, 0, 0}, {255, 255, 255}, {90, 90, 90}, {10, 10, 10}}, {fact(Fact::palette_not_light_to_dark, 0, 255, 90, 10)}},
    // Green weighs most: pure green is lighter than pure red.
    {"LuminanceWeights", Mode::pgd_2bit, PaletteOrder::normal, 2, 8, {0, 1}, {{0, 255, 0}, {255, 0, 0}}, {}},
    {"HighIndicesIn2Bit", Mode::pgd_2bit, PaletteOrder::normal, 4, 8, {0, 0, 0, 0, 0, 9, 200, 0}, kLightToDark,
     {fact(Fact::high_indices, 2, 1, 1, 2)}},
    {"HighIndicesInIcon", Mode::pid_icon, PaletteOrder::normal, 4, 4, {0, 0, 0, 15}, kLightToDark,
     {fact(Fact::high_indices, 1, 3, 0, 4)}},
    {"HighIndicesIn1Bit", Mode::pgd_1bit, PaletteOrder::normal, 4, 8, {4, 0, 0, 0}, kLightToDark,
     {fact(Fact::high_indices_1bit, 1, 0, 0, 1)}},
    // Set bits are black; -r inverts them, and these pixels become white.
    {"HighIndicesIn1BitReversed", Mode::pgd_1bit, PaletteOrder::reversed, 4, 8, {0, 0, 4, 0}, {},
     {fact(Fact::high_indices_1bit_reversed, 1, 2, 0, 1)}},
    // An odd width at depth 4: the half byte behind the row is no pixel.
    {"OddWidthPaddingNotCounted", Mode::pgd_2bit, PaletteOrder::normal, 3, 4, {0, 1, 7, 0, 1, 2}, kLightToDark,
     {fact(Fact::high_indices, 1, 2, 0, 2)}},
    {"MaskModesHaveTransparency", Mode::psp_sprite, PaletteOrder::normal, 4, 8, {0, 5, 0, 9}, kLightToDark, {}},
    {"BothWarnings", Mode::pgd_2bit, PaletteOrder::reversed, 4, 8, {0, 1, 2, 3, 4, 4, 4, 4}, kLightToDark,
     {fact(Fact::palette_not_dark_to_light, 255, 170, 85, 0), fact(Fact::high_indices, 4, 0, 1, 2)}},
};

class ConversionWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ConversionWarnings, FindsWhatWouldBeWrong) {
    const WarningCase& c = GetParam();
    Picture p = picture(c.width, c.depth, c.indices, c.palette);
    if (c.width == 3 && c.depth == 4) {
        // Fill the padding nibbles with an index of 4 or more.
        p.rows[1] |= 0x0F;
        p.rows[3] |= 0x0F;
    }
    ConvertOptions options{};
    options.mode = c.mode;
    options.palette_order = c.order;
    const ConvertWarnings warnings = warnings_of(options, p);
    ASSERT_EQ(warnings.count, static_cast<int>(c.expected.size()));
    for (int i = 0; i < warnings.count; ++i) {
        const Diagnosis& got = warnings.items[i];
        const Diagnosis& want = c.expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(got.fact, want.fact) << i;
        for (int v = 0; v < 4; ++v) EXPECT_EQ(got.values[v], want.values[v]) << i << " value " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConversionWarnings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WarningCase>& p) { return p.param.name; });

// The counts go by words with lanes emptied every so often: rows wider than
// a lane holds, odd widths at 4 bits (with the padding nibble set) and
// entries first used far into the picture must count as a plain loop does.
TEST(IndexCensus, WideRowsCountAsOnePixelAtATime) {
    struct Shape {
        unsigned depth;
        std::size_t width;
        bool all_past_grey;  // every lane full at every word
    };
    for (const Shape shape : {Shape{8, 2041 * 8 + 3, false}, Shape{8, 7, false}, Shape{8, 4099, true},
                              Shape{4, 127 * 16 + 1, false}, Shape{4, 4097, false}, Shape{4, 8193, true},
                              Shape{4, 9, false}}) {
        const std::size_t height = 5;
        const std::size_t row_bytes = (shape.width * shape.depth + 7) / 8;
        std::vector<unsigned char> rows(row_bytes * height);
        std::uint32_t state = 0x9E3779B9u;
        std::int64_t high = 0, first_x = -1, first_y = -1;
        bool used[4] = {};
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < shape.width; ++x) {
                state = state * 1664525u + 1013904223u;
                // Mostly 0 and 1; entry 2 only in row 3, entry 3 never; few past the greys.
                unsigned v = (state >> 28) < 2 ? 4 + (state >> 20) % 12 : (state >> 27) & 1u;
                if (shape.all_past_grey) v = 4 + (state >> 20) % 12;
                if (y == 3 && x == shape.width - 1) v = 2;
                if (v >= 4) {
                    ++high;
                    if (first_y < 0) first_x = static_cast<std::int64_t>(x), first_y = static_cast<std::int64_t>(y);
                } else {
                    used[v] = true;
                }
                unsigned char* row = rows.data() + y * row_bytes;
                if (shape.depth == 8) row[x] = static_cast<unsigned char>(v);
                else row[x / 2] = static_cast<unsigned char>(row[x / 2] | (x % 2 == 0 ? v << 4 : v));
            }
            if (shape.depth == 4 && shape.width % 2 != 0) rows[y * row_bytes + row_bytes - 1] |= 0x0F;
        }
        IndexCensus census;
        census.count_used = true;
        census.count_high = true;
        // Rows in any order: bottom up.
        for (std::size_t y = height; y-- > 0;) census_row(&census, y, rows.data() + y * row_bytes, shape.depth, shape.width);
        SCOPED_TRACE(::testing::Message() << shape.depth << " bits, " << shape.width << " wide");
        EXPECT_EQ(census.high_count, high);
        EXPECT_EQ(census.first_x, first_x);
        EXPECT_EQ(census.first_y, first_y);
        for (int v = 0; v < 4; ++v) EXPECT_EQ(census.used[v], used[v]) << v;
    }
}

}  // namespace
