/*
 * Turns BMP bytes built in memory into output bytes and compares them with results worked by hand.
 * Table-driven tests build a picture or a bare header, pass it to the conversion with a mode and
 * an order, and check the status, the bytes and the release of the input. Others vary the colour
 * table, the pixel budget or the length of a file on disk, and look at the plan and the diagnosis
 * returned. The last two skip the conversion and call the warning functions directly, with reports
 * and sizes filled in by hand.
 */
#include "batch/convert_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/whole_file.h"
#include "support/bmp_builder.h"
#include "support/image_testing.h"
#include "support/scratch_dir.h"

namespace {

// The height follows from the number of indices, so 16 indices at width 8 make 2 rows, and indices
// beyond the last full row add none. Width 0 is handled apart because it would divide by zero; it
// gives height 0, and a caller that wants another height sets it afterwards.
TestBmp picture(std::int32_t width, Bytes indices, std::uint16_t bit_count = 8) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = width == 0 ? 0 : static_cast<std::int32_t>(indices.size()) / width;
    bmp.bit_count = bit_count;
    bmp.indices = std::move(indices);
    return bmp;
}

// The first argument is taken by value, so the append works on a copy of its own and the caller's
// bytes stay as they were.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ConvertImage, WholeFilesOfTheWorkedExamples) {
    struct Case {
        const char* name;
        TestBmp bmp;
        unsigned mode;
        unsigned order;
        Bytes file;
    };
    // The same indices as the bottom-up 1-bit case, stored top row first. Both cases expect the
    // same bytes, so a reader that ignored the row direction would swap 79 and 81.
    TestBmp top_down = picture(8, {0, 1, 2, 3, 4, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0, 1});
    top_down.top_down = true;
    // The height has to be set after the call, since picture() gives 0 for width 0. Together with
    // the 16 x 0 picture below, this covers each side being zero while the other is not.
    TestBmp empty_high = picture(0, {});
    empty_high.height = 9;
    TestBmp empty_wide = picture(16, {});
    TestBmp icon = picture(32, Bytes(1024, 0), 4);
    // Row 2, column 5. At 2 bits a pixel a row takes 8 bytes, so the pixel lies in byte 2 * 8 + 1
    // = 17, as the second pair of bits from the top.
    icon.indices[2 * 32 + 5] = 1;
    TestBmp icon_top_down = icon;
    icon_top_down.top_down = true;
    TestBmp sprite = picture(16, Bytes(256, 0));
    // Column 8 of row 0 is the first pixel of the second 8 x 8 tile. Tiles take 24 bytes, three to
    // a row of pixels, so it falls in bytes 24 to 26. The next two pixels fall in the third tile
    // and the fourth, which shows the order of the tiles.
    sprite.indices[8] = 3;
    sprite.indices[9 * 16 + 1] = 1;
    sprite.indices[15 * 16 + 15] = 4;
    // Width 12 fills neither a whole number of mask bytes nor a 4-byte BMP row. Indices 4, 5, 9
    // and 15 are transparent: they get a 0 bit in the mask and level 0 in the plane. So 4 5 0 1
    // gives 01, not the 11 that keeping the low two bits would give. Each mask row starts on a new
    // byte: F3 D0, then 7F F0.
    TestBmp gap = picture(12, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 15, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 4);
    gap.gap = 37;
    gap.palette_entries = 3;
    gap.colours = {0x123456, 0xFFFFFF};
    Bytes sprite_data(96, 0);
    // In a sprite the leftmost pixel is the lowest bit. Index 3 sets the first two bytes of its
    // row, index 1 only the second, and index 4 only the third. Row 9, column 1 is row 1 of the
    // third tile: 48 + 3 + 1 = 52, bit 1, hence 0x02.
    sprite_data[24] = 0x01;
    sprite_data[25] = 0x01;
    sprite_data[52] = 0x02;
    sprite_data[95] = 0x80;
    Bytes icon_data(256, 0xFF);
    // Under the reversed order index 0 becomes level 3, which fills the icon with FF, and index 1
    // becomes level 2. Byte 17 is then 11 10 11 11, or EF.
    icon_data[17] = 0xEF;
    // Twenty bytes of header, then one byte a row. Indices 1, 2, 3, 4 and 7 all give a 1 bit here,
    // so 0 1 2 3 4 0 0 7 becomes 01111001, or 79. The total of 22 (0x16) counts the header; the
    // later 2 is the data alone.
    const Bytes mode1 = hex("50 4D 42 50 16 00 00 00 01 00 08 00 02 00 00 00 02 00 00 00 79 81");
    const Case cases[] = {
        {"1-bit", picture(8, {0, 1, 2, 3, 4, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0, 1}), 1, 0, mode1},
        {"1-bit top-down", top_down, 1, 0, mode1},
        {"2-bit", picture(8, {0, 1, 2, 3, 4, 3, 2, 1}), 2, 0,
         hex("50 4D 42 50 16 00 00 00 02 00 08 00 01 00 00 00 02 00 00 00 1B 39")},
        {"2-bit with mask", picture(8, {4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0}), 3, 0,
         hex("50 4D 42 50 1A 00 00 00 02 01 08 00 02 00 00 00 06 00 00 00 00 00 00 00 00 FF")},
        {"2-bit 64 x 64", picture(64, Bytes(4096, 2)), 2, 0,
         concat(hex("50 4D 42 50 14 04 00 00 02 00 40 00 40 00 00 00 00 04 00 00"), Bytes(1024, 0xAA))},
        {"4-bit width 12 behind a gap and an odd colour table", gap, 3, 0,
         hex("50 4D 42 50 1E 00 00 00 02 01 0C 00 02 00 00 00 0A 00 00 00 1B 01 B0 00 00 03 F3 D0 7F F0")},
        {"1-bit width 0", empty_high, 1, 0, hex("50 4D 42 50 14 00 00 00 01 00 00 00 09 00 00 00 00 00 00 00")},
        {"2-bit height 0", empty_wide, 2, 1, hex("50 4D 42 50 14 00 00 00 02 00 10 00 00 00 00 00 00 00 00 00")},
        {"with mask height 0", empty_wide, 3, 0, hex("50 4D 42 50 14 00 00 00 02 01 10 00 00 00 00 00 00 00 00 00")},
        {"icon", icon, 4, 1, icon_data},
        {"icon top-down", icon_top_down, 4, 1, icon_data},
        {"sprite", sprite, 5, 0, sprite_data},
        {"sprite height 0", empty_wide, 5, 0, {}},
        {"sprite width 0", empty_high, 5, 1, {}},
    };
    for (const Case& c : cases) {
        const Converted result = convert_bytes(make_bmp(c.bmp), c.mode, c.order);
        EXPECT_EQ(result.status, STATUS_OK) << c.name;
        EXPECT_TRUE(result.file_released) << c.name;
        EXPECT_EQ(result.bytes, c.file) << c.name;
    }
}

// "BM" and a header of the 40-byte layout with the given values, then zeros
// up to file_size; nothing else of it is looked at.
Bytes forged(std::int32_t width, std::int32_t bi_height, std::uint16_t bit_count, std::uint32_t offset,
             std::size_t file_size) {
    Bytes out(file_size, 0);
    // Writes the lowest byte first and drops what falls behind the end, so that a header can be
    // cut inside a field. With 29 bytes the bit count at 28 keeps its low byte and loses its high
    // one.
    auto put = [&out](std::size_t at, std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes && at + static_cast<std::size_t>(b) < out.size(); ++b) {
            out[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value >> (8 * b));
        }
    };
    put(0, 'B' | ('M' << 8), 2);
    put(10, offset, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(bi_height), 4);
    put(28, bit_count, 2);
    return out;
}

TEST(ConvertImage, RefusedFilesHoldNothingAndGiveTheirStatus) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        Bytes file;
        unsigned mode;
        Status status;
    };
    // Cases with two faults fix which one is told: a bad width or depth comes before a height that
    // is too large, and a size that is too large before rows the file lacks. The most negative
    // height has no positive counterpart in 32 bits, so it cannot simply be negated. An offset of
    // 0xFFFFFFFF plus a row of 8 would wrap to 7 in 32 bits and seem to lie inside the file.
    const Case cases[] = {
        {"empty file", {}, 3, STATUS_CANNOT_READ},
        {"29 bytes", Bytes(29, 0), 1, STATUS_CANNOT_READ},
        {"\"BM\" and 27 bytes", forged(8, 1, 8, 0, 29), 1, STATUS_CANNOT_READ},
        {"width 12 in mode 1", forged(12, 2, 8, 54, 200), 1, STATUS_BAD_WIDTH_1BIT},
        {"width 10 in mode 2", forged(10, 2, 8, 54, 200), 2, STATUS_BAD_WIDTH_2BIT},
        {"width 12 in mode 5", forged(12, 2, 8, 54, 200), 5, STATUS_BAD_WIDTH_2BIT},
        {"32 x 31 icon", forged(32, 31, 8, 54, 2000), 4, STATUS_NOT_ICON_SIZE},
        {"24 bits", forged(16, 2, 24, 54, 200), 3, STATUS_BAD_DEPTH},
        {"1 bit, width 10", forged(10, 2, 1, 54, 200), 3, STATUS_BAD_WIDTH_2BIT},
        {"negative width, mode 1", forged(-8, 2, 8, 54, 200), 1, STATUS_BAD_WIDTH_1BIT},
        {"negative width, mode 2", forged(-8, 2, 8, 54, 200), 2, STATUS_BAD_WIDTH_2BIT},
        {"negative width, mode 3", forged(-4, 2, 4, 54, 200), 3, STATUS_BAD_WIDTH_2BIT},
        {"negative width, mode 4", forged(-32, 32, 8, 54, 2000), 4, STATUS_NOT_ICON_SIZE},
        {"negative width, mode 5", forged(kMin, 2, 8, 54, 200), 5, STATUS_BAD_WIDTH_2BIT},
        {"most negative biHeight", forged(8, kMin, 8, 54, 200), 1, STATUS_TOO_LARGE},
        {"most negative biHeight, sprite", forged(8, kMin, 4, 54, 200), 5, STATUS_TOO_LARGE},
        {"most negative biHeight, bad width first", forged(10, kMin, 8, 54, 200), 1, STATUS_BAD_WIDTH_1BIT},
        {"most negative biHeight, bad depth first", forged(8, kMin, 24, 54, 200), 2, STATUS_BAD_DEPTH},
        {"most negative biHeight, icon", forged(32, kMin, 8, 54, 200), 4, STATUS_NOT_ICON_SIZE},
        {"pgd 65536 wide", forged(65536, 1, 8, 54, 200), 2, STATUS_TOO_LARGE},
        {"pgd 65536 high", forged(8, -65536, 8, 54, 200), 3, STATUS_TOO_LARGE},
        {"sprite too big, before the bounds", forged(65536, 65536, 8, 54, 200), 5, STATUS_TOO_LARGE},
        {"tallest sprite", forged(8, kMax, 8, 54, 200), 5, STATUS_TOO_LARGE},
        {"last row cut short", forged(8, 2, 8, 54, 54 + 8 + 7), 1, STATUS_CANNOT_READ},
        {"rows behind the end", forged(8, 1, 8, 0xFFFFFFFFu, 200), 5, STATUS_CANNOT_READ},
        {"4-bit rows need the stride", forged(4, 3, 4, 30, 30 + 4 + 4 + 1), 2, STATUS_CANNOT_READ},
    };
    for (const Case& c : cases) {
        const Converted result = convert_bytes(c.file, c.mode);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_TRUE(result.file_released) << c.name;
        EXPECT_TRUE(result.bytes.empty()) << c.name;
    }
    // The same rows, one byte more: the last row fits exactly.
    EXPECT_EQ(convert_bytes(forged(4, 3, 4, 30, 30 + 4 + 4 + 2), 2).status, STATUS_OK);
    // The counterpart of the row cut short above: two rows of 8 behind offset 54 end at byte 70,
    // the size of the file.
    EXPECT_EQ(convert_bytes(forged(8, 2, 8, 54, 54 + 8 + 8), 1).status, STATUS_OK);
}

TEST(ConvertImage, AFileCutOnDiskIsStatus12) {
    ScratchDir dir;
    const std::string path = dir.file("cut.bmp");
    const Bytes whole = make_bmp(picture(16, Bytes(16 * 16, 3)));
    for (std::size_t kept : {whole.size() - 1, std::size_t{1100}, std::size_t{29}}) {
        // Written anew in each round, because the round before left the file cut.
        ASSERT_TRUE(write_file(path, whole));
        std::filesystem::resize_file(path, kept);
        Buffer file;
        // Reading succeeds, since a cut file is still a complete file to the file system. Only the
        // conversion, comparing the header with the bytes it holds, can tell that rows are
        // missing.
        ASSERT_EQ(read_whole_file(path.c_str(), &file), STATUS_OK);
        ConvertedImage output;
        EXPECT_EQ(convert_image(options_for(3, 0), std::move(file), &output), STATUS_CANNOT_READ) << kept;
        EXPECT_EQ(output.bytes.bytes(), nullptr);
    }
}

TEST(ConvertImage, ColourTablesPlayNoPart) {
    TestBmp a = picture(16, Bytes(64, 0));
    // Indices 0 to 6 take in the four levels and some transparent values, so both the planes and
    // the mask have something to differ in.
    for (std::size_t i = 0; i < a.indices.size(); ++i) a.indices[i] = static_cast<std::uint8_t>(i % 7);
    TestBmp b = a;
    b.colours = {0xFF0000, 0x00FF00, 0x0000FF};
    b.palette_entries = 16;
    b.gap = 3;
    // Mode 4 is left out because it takes only 32 x 32 pictures, and this one is 16 x 4.
    for (unsigned mode : {1u, 2u, 3u, 5u}) {
        for (unsigned order : {0u, 1u}) {
            const Converted x = convert_bytes(make_bmp(a), mode, order);
            const Converted y = convert_bytes(make_bmp(b), mode, order);
            EXPECT_EQ(x.status, STATUS_OK);
            EXPECT_EQ(x.bytes, y.bytes) << "mode " << mode << " order " << order;
        }
    }
}

// The writers see what the bytes hold: a C header, say, needs the size.
TEST(ConvertImage, TheOutputCarriesThePlanItWasMadeBy) {
    struct Case {
        unsigned mode;
        std::int32_t width;
        std::int32_t height;
        std::size_t data_size;
        std::size_t header_bytes;
    };
    // 16 x 8 is 128 pixels: 16 bytes at 1 bit, 32 at 2 bits, and 48 with the mask's 16 or in a
    // sprite's three bits a pixel. The icon is 1024 pixels at 2 bits, 256 bytes. Icons and sprites
    // have no header, so their file is the data alone.
    const Case cases[] = {
        {1, 16, 8, 16, 20}, {2, 16, 8, 32, 20}, {3, 16, 8, 48, 20}, {4, 32, 32, 256, 0}, {5, 16, 8, 48, 0},
    };
    for (const Case& c : cases) {
        Buffer file = buffer_holding(make_bmp(picture(c.width, Bytes(static_cast<std::size_t>(c.width * c.height), 1))));
        ConvertedImage output;
        ASSERT_EQ(convert_image(options_for(c.mode, 0), std::move(file), &output), STATUS_OK) << c.mode;
        EXPECT_EQ(output.plan.mode, static_cast<Mode>(c.mode));
        EXPECT_EQ(output.plan.width, c.width) << c.mode;
        EXPECT_EQ(output.plan.height, c.height) << c.mode;
        EXPECT_EQ(output.plan.data_size, c.data_size) << c.mode;
        EXPECT_EQ(output.header_bytes, c.header_bytes) << c.mode;
        EXPECT_EQ(output.bytes.size(), c.data_size + c.header_bytes) << c.mode;
    }
}

// A file of a few bytes may claim a picture of any size: the budget refuses
// it from its header, before anything is decoded or obtained.
TEST(ConvertImage, ThePixelBudgetComesBeforeAnythingIsDecoded) {
    // A run-length picture of 40000 x 40000 whose data ends at once: 120
    // bytes that would otherwise be a 400 MB .pgd.
    Bytes bomb = forged(40000, 40000, 4, 118, 120);
    // forged() leaves these fields zero, and the file must pass as run-length data for the budget
    // to be what stops it. Offset 118 is 14 + 40 + 64, just behind a table of 16 colours.
    bomb[14] = 40;  // a 40-byte information header
    bomb[30] = 2;   // RLE4
    bomb[118] = 0;
    bomb[119] = 1;  // end of bitmap
    const Bytes small = make_bmp(picture(16, Bytes(256, 1)));
    struct Case {
        const char* name;
        const Bytes& file;
        std::uint64_t max_pixels;
        Status status;
        Fact fact;
    };
    // The limit is inclusive: 256 pixels pass at 256 and fail at 255. A limit of 0 turns the
    // budget off.
    const Case cases[] = {
        {"a bomb, by default", bomb, DEFAULT_MAX_PIXELS, STATUS_TOO_LARGE, Fact::pixels_over_budget},
        {"16 x 16 under a limit of 256", small, 256, STATUS_OK, Fact::none},
        {"16 x 16 over a limit of 255", small, 255, STATUS_TOO_LARGE, Fact::pixels_over_budget},
        {"no limit", small, 0, STATUS_OK, Fact::none},
    };
    for (const Case& c : cases) {
        ConvertOptions options = options_for(2, 0);
        options.max_pixels = c.max_pixels;
        Diagnosis diagnosis;
        const Converted result = convert_with(c.file, options, &diagnosis);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(diagnosis.fact, c.fact) << c.name;
        if (c.fact == Fact::pixels_over_budget) {
            // The fourth value of this diagnosis carries the limit that was in force, not the size
            // of the picture.
            EXPECT_EQ(diagnosis.values[3], static_cast<std::int64_t>(c.max_pixels)) << c.name;
            EXPECT_TRUE(result.bytes.empty()) << c.name;
        }
    }
}

}  // namespace

namespace {

// A list of warnings that is full counts the next one, whichever it is: the
// note of the ranked colours, which is told first, too.
TEST(ConvertImage, AFullListOfWarningsCountsTheRest) {
    ConvertOptions options{};
    options.mode = Mode::pgd_1bit;
    options.by_colour = true;
    ColourReport colours{};
    colours.rule = ColourRule::ranked;
    colours.ranked_count = 2;
    colours.ranked[0] = RankedColour{{255, 255, 255}, 0};
    colours.ranked[1] = RankedColour{{0, 0, 0}, 3};
    IndexCensus census{};
    census.count_high = true;
    census.high_count = 3;
    // The width of 0 is what brings the third warning, after the ranked colours and the three high
    // indices.
    const ModePlan empty{Mode::pgd_1bit, 0, 4, 0};  // and a picture of no pixels

    ConvertWarnings warnings;
    Diagnosis earlier;
    diagnose(&earlier, Fact::high_indices, 1);
    // Filled with a fact that none of the new warnings has, so the loop below would show it if one
    // of them replaced an entry.
    for (int i = 0; i < MAX_WARNINGS; ++i) add_warning(&warnings, earlier);
    add_picture_warnings(options, colours, PaletteHead{}, census, empty, &warnings);
    EXPECT_EQ(warnings.count, MAX_WARNINGS);
    // Warnings that find no room are still counted, one for each of the three, while the count of
    // those held stays at its maximum.
    EXPECT_EQ(warnings.more, 3);
    for (const Diagnosis& item : warnings.items) EXPECT_EQ(item.fact, Fact::high_indices);

    // With room, the three in their order.
    ConvertWarnings room;
    add_picture_warnings(options, colours, PaletteHead{}, census, empty, &room);
    ASSERT_EQ(room.count, 3);
    EXPECT_EQ(room.items[0].fact, Fact::colours_ranked);
    EXPECT_EQ(room.items[1].fact, Fact::transparent_pixels_1bit);
    EXPECT_EQ(room.items[2].fact, Fact::empty_picture);
    EXPECT_EQ(room.more, 0);

    options.quiet = true;
    ConvertWarnings quiet;
    add_picture_warnings(options, colours, PaletteHead{}, census, empty, &quiet);
    EXPECT_EQ(quiet.count, 0);
}

// Only a picture without pixels is empty; C source of no bytes at all (a
// sprite: a .pgd keeps its header) is an array a compiler rejects.
TEST(EmptyPictureWarning, SaysWhatTheOutputHolds) {
    struct Case {
        Mode mode;
        OutputForm form;
        std::int32_t width;
        std::int32_t height;
        Fact fact;  // none: no warning
    };
    // The same sprite of no pixels gives a different fact by output form: a plain one as binary,
    // the one about source when written as C. A .pgd written as source keeps to the plain fact, as
    // its header fills the array.
    const Case cases[] = {
        {Mode::pgd_2bit_mask, OutputForm::binary, 0, 8, Fact::empty_picture},
        {Mode::pgd_1bit, OutputForm::source_hexadecimal, 8, 0, Fact::empty_picture},
        {Mode::psp_sprite, OutputForm::binary, 0, 0, Fact::empty_picture},
        {Mode::psp_sprite, OutputForm::source_decimal, 16, 0, Fact::empty_picture_source},
        {Mode::psp_sprite, OutputForm::source_decimal, 8, 1, Fact::none},
        {Mode::pgd_2bit, OutputForm::binary, 4, 1, Fact::none},
    };
    for (const Case& c : cases) {
        ConvertOptions options{};
        options.mode = c.mode;
        options.output_form = c.form;
        Diagnosis warning;
        const bool warned = find_empty_picture_warning(options, c.width, c.height, &warning);
        EXPECT_EQ(warned, c.fact != Fact::none) << c.width << " x " << c.height;
        // Without a warning the diagnosis must stay as it was constructed, with no fact in it.
        EXPECT_EQ(warning.fact, c.fact) << c.width << " x " << c.height;
        if (warned) {
            EXPECT_EQ(warning.values[0], c.width);
            EXPECT_EQ(warning.values[1], c.height);
            EXPECT_EQ(warning.values[3], static_cast<std::int64_t>(c.mode));
        }
    }
}

}  // namespace
