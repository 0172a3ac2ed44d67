/*
 * Checks build_png by reading its files back with the project's own PNG decoder and comparing
 * levels, palette and bit depth with what went in. Further tests cover levels above the defined
 * ones and sides that PNG cannot hold.
 */
#include "view/png_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "input/png_decoder.h"
#include "support/png_builder.h"
#include "support/png_whole.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct ExportCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool with_transparent;
};

// Every level in every position of a byte, rows of odd widths included.
Bytes levels_for(const ExportCase& c) {
    Bytes levels(std::size_t{c.width} * c.height);
    const unsigned count = c.with_transparent ? 5 : 4;
    // 7 shares no factor with 4 or 5, so neighbouring pixels run through all the levels: 0, 3, 2,
    // 1 with four, 0, 2, 4, 1, 3 with five. Adding the row number shifts the pattern from row to
    // row.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>((i * 7 + i / c.width) % count);
    // A single pixel would otherwise get level 0, and its case would hold no transparent pixel.
    if (c.with_transparent) levels.back() = 4;
    return levels;
}

TEST(PngExport, WritesAnIndexedPngThatReadsBackAsTheLevels) {
    // At two bits a pixel a row of 13 takes 26 bits, so its fourth byte holds one pixel; at four
    // bits a row of 1001 ends in half a byte. Both show whether the end of a row is packed
    // rightly.
    const ExportCase cases[] = {
        {"four greys", 13, 7, false},
        {"with transparent pixels", 13, 7, true},
        {"one pixel", 1, 1, false},
        {"one transparent pixel", 1, 1, true},
        {"a wide row", 1001, 2, true},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes levels = levels_for(c);
        Buffer file{};
        ASSERT_EQ(build_png(levels.data(), c.width, c.height, &file), STATUS_OK);
        PngPicture picture;
        PngError error{};
        const Status status = decode_png_whole(file.bytes(), file.size(), &picture, &error);
        const Bytes bytes(file.bytes(), file.bytes() + file.size());
        ASSERT_EQ(status, STATUS_OK) << error.reason;
        EXPECT_EQ(picture.header.colour_type, PngColourType::indexed);
        // Two bits can number four palette entries; the fifth needs the next depth PNG allows,
        // which is four.
        EXPECT_EQ(picture.header.bit_depth, c.with_transparent ? 4 : 2);
        EXPECT_EQ(picture.header.width, c.width);
        EXPECT_EQ(picture.header.height, c.height);
        EXPECT_EQ(Bytes(picture.pixels.bytes(), picture.pixels.bytes() + picture.pixels.size()), levels);
        // The same colours as the BMP export, the fifth entry only with tRNS.
        ASSERT_EQ(picture.palette_count, c.with_transparent ? 5 : 4);
        // Level n is the grey 255 - 85 * n, so 0 is white and 3 is black.
        const std::uint8_t greys[4] = {255, 170, 85, 0};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(picture.palette[i].r, greys[i]);
            EXPECT_EQ(picture.palette[i].g, greys[i]);
            EXPECT_EQ(picture.palette[i].b, greys[i]);
            EXPECT_EQ(picture.palette_alpha[i], 255);
        }
        bool has_trns = false;
        // The chunks are looked at directly, because opaque alpha values alone would not show that
        // tRNS was left out.
        for (const PngChunk& chunk : png_chunks(bytes)) has_trns = has_trns || chunk.type == "tRNS";
        EXPECT_EQ(has_trns, c.with_transparent);
        if (c.with_transparent) {
            EXPECT_EQ(picture.palette_alpha[4], 0);
        }
    }
}

TEST(PngExport, AnyLevelAboveThreeIsTransparent) {
    // 4 is the transparent level itself; 5 and 255 have to come back as 4 too, not as a palette
    // index of their own.
    const Bytes levels = {0, 4, 5, 255};
    Buffer file{};
    ASSERT_EQ(build_png(levels.data(), 4, 1, &file), STATUS_OK);
    PngPicture picture;
    PngError error{};
    ASSERT_EQ(decode_png_whole(file.bytes(), file.size(), &picture, &error), STATUS_OK);
    EXPECT_EQ(Bytes(picture.pixels.bytes(), picture.pixels.bytes() + 4), (Bytes{0, 4, 4, 4}));
}

TEST(PngExport, SidesPngCannotHoldAreStatus15) {
    const Bytes levels = {0};
    // 0x80000000 is 2^31, the first side past the limit. levels holds a single byte, so the
    // refusal has to come before the pixels are read.
    for (std::uint32_t width : {0u, 0x80000000u}) {
        // A buffer that holds something, which a refusal must not leave.
        Buffer file;
        ASSERT_EQ(buffer_obtain(1, &file), STATUS_OK);
        Diagnosis d;
        EXPECT_EQ(build_png(levels.data(), width, 1, &file, &d), STATUS_TOO_LARGE);
        EXPECT_EQ(file.bytes(), nullptr);
        EXPECT_EQ(d.fact, Fact::png_side_out_of_range);
        EXPECT_EQ(d.values[0], width);
        EXPECT_EQ(d.values[2], INT32_MAX);
        // The same side as the height: the diagnosis keeps the width in value 0, the height in
        // value 1 and the limit in value 2.
        EXPECT_EQ(build_png(levels.data(), 1, width, &file, &d), STATUS_TOO_LARGE);
        EXPECT_EQ(d.values[1], width);
    }
}

}  // namespace
