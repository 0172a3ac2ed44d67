// PNG files through the whole conversion: an indexed PNG must give exactly
// the bytes of a palette BMP with the same indices, in every mode and order,
// and every refusal comes in the order the BMP checks have.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "common/diagnosis.h"
#include "input/png_decoder.h"
#include "support/bmp_builder.h"
#include "support/image_testing.h"
#include "support/png_builder.h"

namespace {

// The same arguments give the same picture, as the generator starts from the seed. Indices stay
// below 2^depth, so each has a palette entry. The palette repeats after five colours: at depth 4,
// indices 0, 5, 10 and 15 are all black, so a colour doesn't tell which index a pixel had.
TestPng indexed_png(std::uint32_t width, std::uint32_t height, std::uint8_t depth, bool interlaced,
                    std::uint32_t seed) {
    std::mt19937 pick(seed);
    TestPng png;
    png.width = width;
    png.height = height;
    png.colour_type = 3;
    png.bit_depth = depth;
    png.interlaced = interlaced;
    const std::uint32_t entries = 1u << depth;
    for (std::uint32_t i = 0; i < entries; ++i) png.palette.push_back(0x102030u * (i % 5));
    for (std::uint32_t i = 0; i < width * height; ++i) {
        png.samples.push_back(static_cast<std::uint16_t>(pick() % entries));
    }
    return png;
}

// The twin has 8 bits per pixel whatever the PNG's depth. Narrowing the samples loses nothing, as
// an indexed PNG has at most 8 bits and so no index above 255. The PNG's palette is not carried
// over: the twins share their indices, not their colours.
TestBmp bmp_twin(const TestPng& png) {
    TestBmp bmp;
    bmp.width = static_cast<std::int32_t>(png.width);
    bmp.height = static_cast<std::int32_t>(png.height);
    bmp.bit_count = 8;
    for (std::uint16_t s : png.samples) bmp.indices.push_back(static_cast<std::uint8_t>(s));
    return bmp;
}

// Three sizes, four depths and two interlacings make 24 PNG files, each converted in five modes
// and two orders beside its BMP twin: 240 comparisons.
TEST(PngConversion, AnIndexedPngGivesTheBytesOfItsPaletteBmpTwin) {
    struct Size {
        std::uint32_t width;
        std::uint32_t height;
    };
    // 32 x 32 suits every mode; 24 x 13 every mode but the icon, with a
    // height that is no whole tile and rows that are no whole bytes at 1 bit.
    const Size sizes[] = {{32, 32}, {24, 13}, {8, 1}};
    // Counted up for each file, so no two are drawn from the same seed.
    std::uint32_t seed = 1;
    for (const Size& size : sizes) {
        for (std::uint8_t depth : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{4}, std::uint8_t{8}}) {
            for (bool interlaced : {false, true}) {
                const TestPng png = indexed_png(size.width, size.height, depth, interlaced, seed++);
                const Bytes file = make_png(png);
                const Bytes twin = make_bmp(bmp_twin(png));
                for (unsigned mode = 1; mode <= 5; ++mode) {
                    for (unsigned order = 0; order <= 1; ++order) {
                        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", depth " +
                                     std::to_string(depth) + (interlaced ? " interlaced" : "") + ", mode " +
                                     std::to_string(mode) + ", order " + std::to_string(order));
                        const Converted from_png = convert_bytes(file, mode, order);
                        const Converted from_bmp = convert_bytes(twin, mode, order);
                        // The two statuses are compared with each other and not with STATUS_OK, so
                        // a size that a mode refuses, as the icon does 24 x 13, passes if both
                        // formats are refused alike.
                        EXPECT_EQ(from_png.status, from_bmp.status);
                        EXPECT_TRUE(from_png.file_released);
                        EXPECT_EQ(from_png.bytes, from_bmp.bytes);
                    }
                }
            }
        }
    }
}

// A valid file whose header claims other sides, with its CRC put right.
Bytes claiming(Bytes file, std::uint32_t width, std::uint32_t height) {
    std::vector<PngChunk> chunks = png_chunks(file);
    Bytes& ihdr = chunks.front().data;
    // IHDR's data begins with the width and then the height, four bytes each with the highest
    // first: 65536 becomes 00 01 00 00. The image data keeps its old length, so the claimed sides
    // suit only refusals that come before decoding.
    for (int i = 0; i < 4; ++i) {
        ihdr[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        ihdr[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png_from_chunks(chunks);
}

// The first IDAT's data with one byte changed, CRC put right: the checksum
// of the compressed stream no longer holds.
Bytes damaged_data(const Bytes& file) {
    std::vector<PngChunk> chunks = png_chunks(file);
    for (PngChunk& chunk : chunks) {
        if (chunk.type == "IDAT") {
            // XOR with a constant other than 0 is sure to change the byte. The middle of the data
            // keeps away from the zlib header at its start and the checksum at its end. The chunk
            // must not be empty, or there is no byte to change.
            chunk.data[chunk.data.size() / 2] ^= 0x5A;
            break;
        }
    }
    return png_from_chunks(chunks);
}

// Every sample is 0, and there is one per channel: RGBA of 8 x 1 takes 8 * 1 * 4 = 32. Only colour
// type 3 gets a palette, whose entry 0 makes the picture white.
TestPng plain(std::uint8_t colour_type, std::uint8_t depth, std::uint32_t width, std::uint32_t height) {
    TestPng png;
    png.width = width;
    png.height = height;
    png.colour_type = colour_type;
    png.bit_depth = depth;
    png.samples.assign(std::size_t{width} * height * png_channels(colour_type), 0);
    if (colour_type == 3) png.palette = {0xFFFFFF, 0x000000};
    return png;
}

// Several cases have two faults at once, and the expected status tells which check must run first.
// Damaged data under a width of 12 in mode 1 has to give the width's status, so the header is
// judged before any data is decoded.
TEST(PngConversion, RefusalsComeInTheOrderOfTheBmpChecks) {
    const Bytes indexed16 = make_png(plain(3, 8, 16, 2));
    const Bytes rgb16 = make_png(plain(2, 8, 16, 2));
    // Width 12 would be refused in mode 1 as well, so STATUS_CANNOT_READ here shows that the CRC
    // is checked before the width.
    Bytes bad_crc = claiming(indexed16, 12, 2);
    // 8 bytes of signature, 8 of chunk length and type and 13 of IHDR data put the CRC's first
    // byte at offset 29.
    bad_crc[8 + 8 + 13] ^= 0x01;  // IHDR's CRC
    Bytes bad_signature = indexed16;
    bad_signature[1] = 'Q';
    Bytes cut = indexed16;
    // A PNG ends with the 12 bytes of IEND, and the 4 before them are the CRC of the last IDAT, so
    // 20 bytes also take 4 of the compressed data.
    cut.resize(cut.size() - 20);  // into the image data
    struct Case {
        const char* name;
        Bytes file;
        unsigned mode;
        bool by_colour;
        Status status;
        Fact fact;
    };
    // The header alone is 33 bytes: the 29 before IHDR's CRC and the 4 of the CRC itself. A
    // picture of 32768 x 16384 has 2^29 pixels, which at four bytes for RGBA make 2^31 bytes.
    const Case cases[] = {
        {"neither PNG nor BMP", hex("FF D8 FF E0 00 10 4A 46 49 46"), 3, false, STATUS_CANNOT_READ,
         Fact::unknown_format},
        {"signature changed", bad_signature, 3, false, STATUS_CANNOT_READ, Fact::unknown_format},
        {"header CRC, before the width", bad_crc, 1, false, STATUS_CANNOT_READ,
         Fact::png_unreadable},
        {"width 12 in mode 1", claiming(indexed16, 12, 2), 1, false, STATUS_BAD_WIDTH_1BIT,
         Fact::width_not_multiple},
        {"width 10 in mode 3", claiming(indexed16, 10, 2), 3, false, STATUS_BAD_WIDTH_2BIT,
         Fact::width_not_multiple},
        {"16 x 2 icon", indexed16, 4, false, STATUS_NOT_ICON_SIZE, Fact::not_icon_size},
        {"RGB width 12 in mode 1, the width first", make_png(plain(2, 8, 12, 2)), 1, false,
         STATUS_BAD_WIDTH_1BIT, Fact::width_not_multiple},
        {"RGB without -c", rgb16, 3, false, STATUS_BAD_DEPTH, Fact::png_needs_colours},
        {"grey without -c", make_png(plain(0, 8, 16, 2)), 2, false, STATUS_BAD_DEPTH, Fact::png_needs_colours},
        {"RGB without -c, before the limits", claiming(rgb16, 65536, 1), 2, false, STATUS_BAD_DEPTH,
         Fact::png_needs_colours},
        {"pgd 65536 wide, before the data", claiming(indexed16, 65536, 1), 2, false, STATUS_TOO_LARGE,
         Fact::side_past_pgd},
        // More pixels than the budget: refused before the rest of the limits.
        {"RGBA of 2^31 bytes with -c", claiming(make_png(plain(6, 8, 8, 1)), 32768, 16384), 5, true,
         STATUS_TOO_LARGE, Fact::pixels_over_budget},
        {"damaged data", damaged_data(indexed16), 3, false, STATUS_CANNOT_READ, Fact::png_unreadable},
        {"damaged data, width 12 in mode 1 first", claiming(damaged_data(indexed16), 12, 2), 1, false,
         STATUS_BAD_WIDTH_1BIT, Fact::width_not_multiple},
        {"damaged data with -c", damaged_data(rgb16), 3, true, STATUS_CANNOT_READ, Fact::png_unreadable},
        {"cut in the data", cut, 3, false, STATUS_CANNOT_READ, Fact::png_unreadable},
        {"header only", Bytes(indexed16.begin(), indexed16.begin() + 33), 3, false, STATUS_CANNOT_READ,
         Fact::png_unreadable},
        {"signature only", Bytes(indexed16.begin(), indexed16.begin() + 8), 3, false, STATUS_CANNOT_READ,
         Fact::png_unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConvertOptions options = options_for(c.mode);
        options.by_colour = c.by_colour;
        // New for each case, so that a fact left by the case before can't pass for this one's.
        Diagnosis diagnosis;
        const Converted result = convert_with(c.file, options, &diagnosis);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(diagnosis.fact, c.fact);
        // A refusal must leave no partial output, and the input has to be released on this path
        // too.
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_TRUE(result.file_released);
    }
}

TEST(PngConversion, TheDiagnosisNamesWhatWasFound) {
    // One Diagnosis serves all the calls in turn, so each must overwrite what the last one left.
    // The empty text expected for the unknown format also shows that the decoder's error text from
    // the call before is gone.
    Diagnosis diagnosis;
    ConvertOptions options = options_for(3);
    EXPECT_EQ(convert_with(make_png(plain(4, 16, 4, 1)), options, &diagnosis).status, STATUS_BAD_DEPTH);
    EXPECT_EQ(diagnosis.fact, Fact::png_needs_colours);
    EXPECT_EQ(diagnosis.values[0], 4);  // grey and alpha
    EXPECT_EQ(diagnosis.values[1], 16);

    Bytes bad_crc = make_png(plain(3, 8, 4, 1));
    bad_crc[8 + 8 + 13] ^= 0x01;
    EXPECT_EQ(convert_with(bad_crc, options, &diagnosis).status, STATUS_CANNOT_READ);
    EXPECT_EQ(diagnosis.fact, Fact::png_unreadable);
    EXPECT_NE(diagnosis.values[0], 0);  // libspng's error number
    EXPECT_NE(std::string(diagnosis.text), "");

    EXPECT_EQ(convert_with(hex("42 4E 00"), options, &diagnosis).status, STATUS_CANNOT_READ);
    EXPECT_EQ(diagnosis.fact, Fact::unknown_format);
    EXPECT_EQ(diagnosis.values[0], 3);  // the bytes shown
    // The bytes are packed with the first one highest. The count beside them is needed to show a
    // leading 00, which the number alone would lose.
    EXPECT_EQ(diagnosis.values[1], 0x424E00);
    EXPECT_STREQ(diagnosis.text, "");  // nothing known starts so

    options.mode = Mode::psp_sprite;
    // Without this the RGBA picture would be refused for its colours before its size was looked
    // at.
    options.by_colour = true;
    EXPECT_EQ(convert_with(claiming(make_png(plain(6, 8, 8, 1)), 32768, 16384), options, &diagnosis).status,
              STATUS_TOO_LARGE);
    EXPECT_EQ(diagnosis.fact, Fact::pixels_over_budget);
    // 32768 * 16384 is 2^15 * 2^14 = 2^29 pixels, set against the budget in the next value.
    EXPECT_EQ(diagnosis.values[2], std::int64_t{1} << 29);
    EXPECT_EQ(diagnosis.values[3], std::int64_t{DEFAULT_MAX_PIXELS});
    // Without the budget the PNG's own limit speaks.
    options.max_pixels = 0;
    EXPECT_EQ(convert_with(claiming(make_png(plain(6, 8, 8, 1)), 32768, 16384), options, &diagnosis).status,
              STATUS_TOO_LARGE);
    EXPECT_EQ(diagnosis.fact, Fact::png_too_large);
    EXPECT_EQ(diagnosis.values[0], 32768);
    EXPECT_EQ(diagnosis.values[1], 16384);
    // This refusal counts decoded bytes and not pixels: 2^29 pixels of four bytes are 2^31.
    EXPECT_EQ(diagnosis.values[2], std::int64_t{1} << 31);
    EXPECT_EQ(diagnosis.values[3], static_cast<std::int64_t>(LIMITS.png_decoded_bytes));
}

}  // namespace
