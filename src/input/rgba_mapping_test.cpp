/*
 * Checks how rows of RGBA pixels become the levels W, L, D, B and T, or are refused for too many
 * colours or for two of equal luminance. The tests build pictures as Px values, flatten them with
 * rgba_of and pass them to map_rgba, which makes the start, row, finish and counting calls in the
 * order they need. What comes back is compared by status, rule, levels and colour samples. The PNG
 * test puts an encoder and the reader in front of the same path, so it also covers colour keys and
 * 16-bit samples.
 */
#include "input/rgba_mapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/png_builder.h"
#include "support/png_whole.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Px {
    // Alpha defaults to opaque, so the tables spell out a fourth value only where transparency
    // matters.
    std::uint8_t r, g, b, a = 255;
};

constexpr std::uint8_t W = LEVEL_WHITE, L = LEVEL_LIGHT_GREY, D = LEVEL_DARK_GREY, B = LEVEL_BLACK,
                       T = LEVEL_TRANSPARENT;

// Flattens to four bytes per pixel in the order r, g, b, a, which is what the row stride in
// map_rgba relies on.
Bytes rgba_of(const std::vector<Px>& pixels) {
    Bytes out;
    for (const Px& p : pixels) out.insert(out.end(), {p.r, p.g, p.b, p.a});
    return out;
}

struct Mapped {
    Status status;
    Bytes levels;
    ColourReport report;
};

// The rows as -c alone maps them: each as it comes, top row first, until
// the colours are refused; the levels once every row is in; and for a
// picture refused for too many colours, its rows once more, counted.
Mapped map_rgba(const Bytes& rgba, std::uint32_t width) {
    Mapped m{};
    const std::uint32_t count = static_cast<std::uint32_t>(rgba.size() / 4);
    // The width must not be 0 and must divide the pixel count: pixels of an incomplete last row
    // would never be mapped, though finish_rgba_mapping is still given the full count.
    const std::uint32_t height = count / width;
    const std::size_t row_bytes = std::size_t{width} * 4;
    // A filler instead of zeros, so that a pixel the mapping leaves unwritten stands out when the
    // levels are compared.
    m.levels.assign(count, 0xEE);
    RgbaMapping mapping;
    start_rgba_mapping(&mapping, width);
    for (std::uint32_t y = 0; y < height; ++y) {
        // A refused row ends the loop, not the function: the status and the rule behind the
        // refusal come from finish_rgba_mapping, which is called either way.
        if (!map_rgba_row(&mapping, y, rgba.data() + y * row_bytes, m.levels.data())) break;
    }
    m.status = finish_rgba_mapping(mapping, m.levels.data(), count, &m.report);
    if (m.report.rule != ColourRule::too_many_colours) return m;
    ColourCounter counter;
    EXPECT_EQ(start_colour_count(&counter), Status::ok);
    // Starts again at row 0 and never stops early, because the mapping may have given up long
    // before the last row and so cannot know the full number of colours.
    for (std::uint32_t y = 0; y < height; ++y) count_colours_row(&counter, rgba.data() + y * row_bytes, width);
    m.report.distinct_count = counter.found;
    return m;
}

// Colours are compared as text such as "10,20,30", so a failed check prints the channels in
// readable form.
std::string text(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// One row per rule of the issue; the pixels form one row.
struct RgbaCase {
    const char* name;
    std::vector<Px> pixels;
    Status status;
    ColourRule rule;
    Bytes levels;  // on success
};

// The table is built once, on the first call, and lives until the program ends, so the reference
// stays valid for the caller.
const std::vector<RgbaCase>& rgba_cases() {
    // Two entries hang on exact sums. With luminance weights of 0.2126, 0.7152 and 0.0722, {13,
    // 163, 113} comes to 127.5, the midpoint between 85 and 170, and {0, 23, 0} and {3, 0, 219}
    // both come to 16.4496. Changing a channel by one breaks the tie and the case no longer tests
    // it.
    static const std::vector<RgbaCase> cases = {
        {"greys take the nearest level, halfway points included",
         {{255, 255, 255}, {213, 213, 213}, {212, 212, 212}, {128, 128, 128}, {127, 127, 127}, {43, 43, 43},
          {42, 42, 42}, {0, 0, 0}, {170, 170, 170}, {85, 85, 85}},
         STATUS_OK, ColourRule::greys, {W, W, L, L, D, D, B, B, L, D}},
        {"four tinted colours by rank, in any pixel order",
         {{48, 98, 48}, {155, 188, 15}, {15, 56, 15}, {139, 172, 15}, {155, 188, 15}},
         STATUS_OK, ColourRule::ranked, {D, W, B, L, W}},
        {"three: the middle nearer light grey", {{255, 255, 0}, {200, 200, 100}, {0, 0, 90}, {200, 200, 100}},
         STATUS_OK, ColourRule::ranked, {W, L, B, L}},
        {"three: the middle nearer dark grey", {{255, 200, 255}, {255, 0, 0}, {0, 0, 40}}, STATUS_OK,
         ColourRule::ranked, {W, D, B}},
        {"three: a middle exactly between the greys takes light grey",
         {{255, 255, 200}, {13, 163, 113}, {0, 0, 0}}, STATUS_OK, ColourRule::ranked, {W, L, B}},
        {"two: lightest white, darkest black", {{10, 0, 200}, {20, 30, 0}, {10, 0, 200}}, STATUS_OK,
         ColourRule::ranked, {B, W, B}},
        {"one light colour", {{255, 255, 0}, {255, 255, 0}}, STATUS_OK, ColourRule::ranked, {W, W}},
        {"one mid colour", {{255, 0, 0}}, STATUS_OK, ColourRule::ranked, {D}},
        {"one dark colour", {{0, 0, 255}}, STATUS_OK, ColourRule::ranked, {B}},
        {"one colour exactly between light and dark grey", {{13, 163, 113}}, STATUS_OK, ColourRule::ranked, {L}},
        {"greys and a colour, four in all, are ranked together",
         {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {100, 100, 100}}, STATUS_OK, ColourRule::ranked, {W, B, D, L}},
        {"two colours of equal luminance", {{255, 255, 255}, {0, 23, 0}, {3, 0, 219}}, STATUS_BAD_DEPTH,
         ColourRule::equal_luminance, {}},
        {"five colours", {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}}, STATUS_BAD_DEPTH,
         ColourRule::too_many_colours, {}},
        {"five greys and a colour", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {9, 0, 0}},
         STATUS_BAD_DEPTH, ColourRule::too_many_colours, {}},
        {"transparent below alpha 128, and its colours do not count",
         {{255, 0, 0, 127}, {0, 255, 0, 0}, {0, 0, 255, 128}, {9, 9, 9, 255}, {1, 2, 3, 1}, {4, 5, 6, 2},
          {7, 8, 9, 3}},
         STATUS_OK, ColourRule::ranked, {T, T, W, B, T, T, T}},
        {"alpha is not part of a colour", {{200, 0, 0, 128}, {200, 0, 0, 255}, {0, 200, 0, 200}}, STATUS_OK,
         ColourRule::ranked, {B, B, W}},
        {"nothing opaque", {{255, 0, 0, 0}, {0, 0, 0, 127}}, STATUS_OK, ColourRule::all_transparent, {T, T}},
    };
    return cases;
}

TEST(RgbaMapping, RgbaPicturesFollowTheRules) {
    for (const RgbaCase& c : rgba_cases()) {
        SCOPED_TRACE(c.name);
        // The width is the number of pixels, so each case is a picture one row high.
        const Mapped m = map_rgba(rgba_of(c.pixels), static_cast<std::uint32_t>(c.pixels.size()));
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.report.rule, c.rule);
        // A refused picture has no expected levels, as the mapping may have stopped before writing
        // them all.
        if (c.status == STATUS_OK) {
            EXPECT_EQ(m.levels, c.levels);
        }
    }
}

// Pictures longer than the blocks the mapping works in, with colours
// that first appear inside and across blocks: runs of a colour from a
// pixel on, every 5th pixel transparent.
struct ColourRun {
    // First pixel of the run, which lasts until the next run's start or the end of the picture.
    // Starts must ascend and the first must be 0.
    std::size_t from;
    Px colour;
    // Read only for pictures that succeed; the refused cases fill in any value.
    std::uint8_t level;
};

struct LongCase {
    const char* name;
    std::vector<ColourRun> runs;
    Status status;
    ColourRule rule;
};

TEST(RgbaMapping, ColoursAppearingAnywhereInALongPicture) {
    // The last pixel is 1998, which two of the cases use as a run's start; a smaller count would
    // silently drop those colours.
    const std::size_t count = 1999;
    const std::vector<LongCase> cases = {
        {"four colours, new ones deep in later blocks",
         {{0, {48, 98, 48}, D}, {300, {155, 188, 15}, W}, {301, {48, 98, 48}, D}, {700, {15, 56, 15}, B},
          {1998, {139, 172, 15}, L}},
         STATUS_OK, ColourRule::ranked},
        {"four greys, then a fifth and more in later blocks",
         {{0, {255, 255, 255}, W}, {10, {0, 0, 0}, B}, {20, {100, 100, 100}, D}, {30, {200, 200, 200}, L},
          {520, {120, 120, 120}, D}, {900, {230, 230, 230}, W}, {1500, {0, 0, 0}, B}},
         STATUS_OK, ColourRule::greys},
        {"the fifth grey in the same block as the fourth",
         {{0, {255, 255, 255}, W}, {600, {0, 0, 0}, B}, {610, {100, 100, 100}, D}, {620, {200, 200, 200}, L},
          {630, {120, 120, 120}, D}, {640, {255, 255, 255}, W}},
         STATUS_OK, ColourRule::greys},
        {"many greys, then a colour", {{0, {1, 1, 1}, B}, {1, {2, 2, 2}, B}, {2, {3, 3, 3}, B}, {3, {4, 4, 4}, B},
                                       {4, {5, 5, 5}, B}, {1700, {5, 5, 6}, B}},
         STATUS_BAD_DEPTH, ColourRule::too_many_colours},
        {"a fifth colour in the last pixel", {{0, {255, 0, 0}, 0}, {100, {0, 255, 0}, 0}, {200, {0, 0, 255}, 0},
                                              {300, {255, 255, 0}, 0}, {1998, {0, 255, 255}, 0}},
         STATUS_BAD_DEPTH, ColourRule::too_many_colours},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Px> pixels(count);
        Bytes expected(count);
        // Index of the run that covers pixel i; it only moves forward. In the first case it is 1
        // at pixel 300 alone, then 2 from pixel 301 on.
        std::size_t run = 0;
        for (std::size_t i = 0; i < count; ++i) {
            while (run + 1 < c.runs.size() && c.runs[run + 1].from <= i) ++run;
            pixels[i] = c.runs[run].colour;
            expected[i] = c.runs[run].level;
            // Never a run's first pixel, so that every colour appears.
            if (i % 5 == 4 && i != c.runs[run].from) {
                // The remainder stays within 0 to 127, so the pixel is below the opaque limit of
                // 128 whatever i is, while the alpha still varies: 9 at pixel 9, 6 at pixel 134.
                pixels[i].a = static_cast<std::uint8_t>(i % 128);
                expected[i] = T;
            }
        }
        // The whole picture is one row, so a sample's x is the pixel's index and can be compared
        // with a run's start.
        const Mapped m = map_rgba(rgba_of(pixels), static_cast<std::uint32_t>(count));
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.report.rule, c.rule);
        if (c.status == STATUS_OK) {
            EXPECT_EQ(m.levels, expected);
        } else {
            // The colour that made it too many is among the samples.
            const ColourRun& last = c.runs.back();
            // Fatal, because the checks below read the fifth sample.
            ASSERT_EQ(m.report.sample_count, COLOUR_SAMPLES);
            // The fifth sample is not simply the fifth colour met. In the case of many greys that
            // would be {5, 5, 5} at pixel 4, but the sample must be {5, 5, 6} from pixel 1700, the
            // one that ended the all-grey picture.
            EXPECT_EQ(text(m.report.samples[4].colour), text(Rgb{last.colour.r, last.colour.g, last.colour.b}));
            EXPECT_EQ(m.report.samples[4].x, last.from);
        }
    }
}


TEST(RgbaMapping, TooManyColoursGiveTheCountAndWhereTheFirstAre) {
    // 40 x 30: a new colour in every row, so the picture holds 30, the
    // first at (5, 0) after a white run, the rest at x = 0 of their rows.
    const std::uint32_t width = 40, height = 30;
    // Starts all white; after the loops below only the first five pixels of row 0 are still white.
    std::vector<Px> pixels(std::size_t{width} * height, Px{255, 255, 255});
    for (std::uint32_t y = 1; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) pixels[y * width + x] = Px{static_cast<std::uint8_t>(y), 0, 100};
    }
    for (std::uint32_t x = 5; x < width; ++x) pixels[x] = Px{0, 0, 100};
    // It has the colour of row 1. If it were counted, that colour's first place would be (3, 0)
    // instead of (0, 1) and it would come before {0, 0, 100} in the samples.
    pixels[3] = Px{1, 0, 100, 0};  // transparent: not a colour of the picture
    const Mapped m = map_rgba(rgba_of(pixels), width);
    ASSERT_EQ(m.status, STATUS_BAD_DEPTH);
    ASSERT_EQ(m.report.rule, ColourRule::too_many_colours);
    // The fifth colour already turns up in row 3, so this total can only come from the counting
    // pass over all 30 rows.
    EXPECT_EQ(m.report.distinct_count, 31u);  // white and 30 blues
    ASSERT_EQ(m.report.sample_count, COLOUR_SAMPLES);
    const ColourSample expected[COLOUR_SAMPLES] = {
        {{255, 255, 255}, 0, 0}, {{0, 0, 100}, 5, 0}, {{1, 0, 100}, 0, 1}, {{2, 0, 100}, 0, 2}, {{3, 0, 100}, 0, 3}};
    for (std::size_t i = 0; i < COLOUR_SAMPLES; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(m.report.samples[i].colour), text(expected[i].colour));
        EXPECT_EQ(m.report.samples[i].x, expected[i].x);
        EXPECT_EQ(m.report.samples[i].y, expected[i].y);
    }
}

TEST(RgbaMapping, AmongManyGreysTheSamplesShowTheColourThatIsNot) {
    std::vector<Px> pixels;
    for (std::uint8_t v = 0; v < 200; ++v) pixels.push_back(Px{v, v, v});
    pixels.push_back(Px{10, 20, 30});
    // 200 greys and one colour in a single row of 201, so the colour sits at x = 200.
    const Mapped m = map_rgba(rgba_of(pixels), 201);
    ASSERT_EQ(m.report.rule, ColourRule::too_many_colours);
    EXPECT_EQ(m.report.distinct_count, 201u);
    ASSERT_EQ(m.report.sample_count, COLOUR_SAMPLES);
    EXPECT_EQ(text(m.report.samples[0].colour), "0,0,0");
    // Grey 4 is the fifth colour in order of appearance, yet this place must go to the colour that
    // is not a grey.
    EXPECT_EQ(text(m.report.samples[4].colour), "10,20,30");
    EXPECT_EQ(m.report.samples[4].x, 200u);
}

TEST(RgbaMapping, ManyGreysMapWithoutALimit) {
    std::vector<Px> pixels;
    // The counter is wider than a byte on purpose: a std::uint8_t wraps from 255 to 0 and the loop
    // would never end.
    for (unsigned v = 0; v < 256; ++v) pixels.push_back(Px{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                                           static_cast<std::uint8_t>(v)});
    // Sixteen rows of sixteen, so new greys keep arriving from row to row and the limit of four
    // must stay lifted between calls.
    const Mapped m = map_rgba(rgba_of(pixels), 16);
    ASSERT_EQ(m.status, STATUS_OK);
    EXPECT_EQ(m.report.rule, ColourRule::greys);
    for (unsigned v = 0; v < 256; ++v) {
        // The limits are the midpoints of 0, 85, 170 and 255, rounded up. Grey 213 is 42 from 255
        // and 43 from 170, so it is white; 212 is nearer 170.
        const unsigned nearest = v >= 213 ? W : v >= 128 ? L : v >= 43 ? D : B;
        EXPECT_EQ(m.levels[v], nearest) << v;
    }
}

// From PNG files through the reader: the transparency of a colour key, and
// 16-bit samples.
Mapped map_png(const TestPng& png) {
    Mapped m{};
    const Bytes file = make_png(png);
    PngPicture picture;
    PngError error{};
    m.status = decode_png_whole(file.data(), file.size(), &picture, &error);
    // After a failed decode the levels stay empty and the rule is only zero-initialised, so
    // callers must check the status first.
    if (m.status != STATUS_OK) return m;
    // map_rgba reads four bytes per pixel; any other kind of picture would be cut into wrong
    // pixels.
    EXPECT_EQ(picture.kind, PngPixels::rgba);
    return map_rgba(Bytes(picture.pixels.bytes(), picture.pixels.bytes() + picture.pixels.size()), png.width);
}

TEST(RgbaMapping, PngColourKeysAndSixteenBitSamples) {
    TestPng key;
    key.width = 4;
    key.height = 1;
    key.colour_type = 2;
    key.bit_depth = 8;
    // Three samples per pixel: the first and third pixels equal the key and turn transparent,
    // leaving two colours to rank as white and black.
    key.samples = {10, 20, 30, 200, 0, 0, 10, 20, 30, 0, 0, 0};
    key.colour_key = {10, 20, 30};

    TestPng grey_key = key;
    grey_key.colour_type = 0;
    grey_key.bit_depth = 16;
    // 0x1234 and 0x1235 share the high byte 0x12. Only the first may match the key, so the
    // comparison has to come before the samples are cut to 8 bits; the second then maps as grey
    // 18, black.
    grey_key.samples = {0x1234, 0xFFFF, 0x1235, 0x8000};
    grey_key.colour_key = {0x1234};

    TestPng deep;
    deep.width = 4;
    deep.height = 1;
    deep.colour_type = 6;
    deep.bit_depth = 16;
    // The high byte decides: 0x80FF is 128 and opaque, 0x7FFF transparent.
    deep.samples = {0xFFFF, 0x0000, 0x0000, 0xFFFF, 0x00FF, 0x00FF, 0xFFFF, 0x80FF,
                    0x1234, 0x1234, 0x1234, 0x7FFF, 0x0000, 0x0000, 0xFFFF, 0xFFFF};

    struct PngCase {
        const char* name;
        TestPng png;
        ColourRule rule;
        Bytes levels;
    };
    const PngCase cases[] = {
        {"RGB colour key", key, ColourRule::ranked, {T, W, T, B}},
        {"16-bit grey colour key: the full value is the key", grey_key, ColourRule::greys, {T, W, B, L}},
        {"16-bit RGBA", deep, ColourRule::ranked, {W, B, T, B}},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mapped m = map_png(c.png);
        // Fatal, since a picture that did not decode has no levels to compare.
        ASSERT_EQ(m.status, STATUS_OK);
        EXPECT_EQ(m.report.rule, c.rule);
        EXPECT_EQ(m.levels, c.levels);
    }
}

}  // namespace
