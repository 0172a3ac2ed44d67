// BMP variants that real programs write: RLE8, RLE4 and the OS/2 header read
// as their format defines them, other compressions refused, and every fault
// of their data a clean status.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "input/bmp_header.h"
#include "support/bmp_builder.h"
#include "support/bmp_variants.h"
#include "support/image_testing.h"

namespace {

// Fills a picture with indices that fit the depth, mixing scattered values with runs. The caller's
// generator is advanced, so the pictures of a test depend on the order in which they are asked
// for.
TestBmp random_picture(std::mt19937& random, std::int32_t width, std::int32_t height, std::uint16_t depth) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bit_count = depth;
    bmp.indices.resize(static_cast<std::size_t>(width * height));
    // Half of the pictures keep to the indices 0 to 5, the others may use all that the depth can
    // store: 0 to 15 at 4 bits, 0 to 255 at 8.
    const unsigned levels = random() % 2 == 0 ? 6 : (depth == 8 ? 256 : 16);
    for (auto& v : bmp.indices) v = random() % 3 == 0 ? 0 : static_cast<std::uint8_t>(random() % levels);
    // Going forwards lets copies chain into longer runs. The indices are one flat array, so a run
    // may also carry over from one row into the next.
    for (std::size_t i = 1; i < bmp.indices.size(); ++i) {  // runs, as drawings have them
        if (random() % 3 == 0) bmp.indices[i] = bmp.indices[i - 1];
    }
    return bmp;
}

// The sizes every mode accepts, and some that only some modes accept.
struct Size {
    std::int32_t width, height;
};
// 12, 4, 36 and 300 are multiples of 4 but not of 8, so some modes refuse them. 300 and 520 pass
// the 255 pixels that one run-length code can count, so a long run there takes several codes. The
// sizes with a zero side have no rows to store, yet their run-length stream must still be whole.
const Size kSizes[] = {{32, 32}, {16, 8}, {8, 1}, {12, 2}, {4, 3}, {24, 13}, {64, 40}, {36, 7},
                       {0, 5}, {16, 0}, {300, 3}, {520, 2}};

// The uncompressed file sets the expected result, so no output bytes are written down here. The
// fixed seed makes a failure repeatable.
TEST(BmpVariants, CompressedAndOs2PicturesConvertLikeTheirUncompressedTwins) {
    std::mt19937 random(31);
    for (const Size& size : kSizes) {
        for (std::uint16_t depth : {std::uint16_t{4}, std::uint16_t{8}}) {
            const TestBmp bmp = random_picture(random, size.width, size.height, depth);
            const Bytes plain = make_bmp(bmp);
            std::vector<std::pair<std::string, Bytes>> twins;
            for (std::uint32_t seed : {0u, 1u, 2u, 3u}) {
                twins.emplace_back("RLE seed " + std::to_string(seed), make_rle_bmp(bmp, seed));
            }
            // The OS/2 header stores each side in 16 bits, so a larger picture could not have such
            // a twin.
            if (size.width <= 0xFFFF && size.height <= 0xFFFF) twins.emplace_back("OS/2", make_os2_bmp(bmp));
            for (std::uint8_t mode = 1; mode <= 5; ++mode) {
                for (std::uint8_t order = 0; order <= 1; ++order) {
                    const Converted want = convert_bytes(plain, mode, order);
                    for (const auto& [what, file] : twins) {
                        const Converted got = convert_bytes(file, mode, order);
                        SCOPED_TRACE(what + ", " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                     " at " + std::to_string(depth) + " bits, mode " + std::to_string(mode) +
                                     ", order " + std::to_string(order));
                        // The status is compared as well, since a mode that refuses the size must
                        // refuse each twin in the same way.
                        EXPECT_EQ(got.status, want.status);
                        EXPECT_EQ(got.bytes, want.bytes);
                    }
                }
            }
        }
    }
}

// The status a mode gives a picture whose dimensions it refuses.
Status dimension_status(std::uint8_t mode, std::int32_t width, std::int32_t height) {
    // For 12 x 4, mode 1 gives STATUS_BAD_WIDTH_1BIT, modes 2 and 3 accept it, mode 4 gives
    // STATUS_NOT_ICON_SIZE and mode 5 STATUS_BAD_WIDTH_2BIT.
    switch (mode) {
        case 1: return width % 8 == 0 ? STATUS_OK : STATUS_BAD_WIDTH_1BIT;
        case 2:
        case 3: return width % 4 == 0 ? STATUS_OK : STATUS_BAD_WIDTH_2BIT;
        case 4: return width == 32 && height == 32 ? STATUS_OK : STATUS_NOT_ICON_SIZE;
        default: return width % 8 == 0 ? STATUS_OK : STATUS_BAD_WIDTH_2BIT;
    }
}

// A picture wrong in both its size and its compression must report the size, so the order of the
// two checks is part of what is tested.
TEST(BmpVariants, OtherCompressionsAreRefusedAfterTheDimensions) {
    struct Case {
        std::uint16_t depth;
        std::uint32_t compression;
        Status status;  // once the dimensions pass
    };
    const Case cases[] = {
        {8, 0, STATUS_OK},           {4, 0, STATUS_OK},
        {8, 1, STATUS_OK},           {4, 2, STATUS_OK},           // read as RLE (blank: the stream is only the end code)
        {4, 1, STATUS_BAD_DEPTH},    {8, 2, STATUS_BAD_DEPTH},    // RLE8 at 4 bits, RLE4 at 8
        {8, 3, STATUS_BAD_DEPTH},    {4, 3, STATUS_BAD_DEPTH},    // bit fields
        {8, 4, STATUS_BAD_DEPTH},    {8, 5, STATUS_BAD_DEPTH},    // JPEG, PNG
        {4, 6, STATUS_BAD_DEPTH},    {8, 11, STATUS_BAD_DEPTH},   // alpha bit fields, CMYK
        {8, 0x80000000u, STATUS_BAD_DEPTH}, {24, 1, STATUS_BAD_DEPTH},
    };
    // 32 x 32 passes in all five modes, 12 x 4 in modes 2 and 3, 10 x 4 in none, and 16 x 2 in all
    // but mode 4.
    for (const Size size : {Size{32, 32}, Size{12, 4}, Size{10, 4}, Size{16, 2}}) {
        for (const Case& c : cases) {
            TestBmp bmp;
            bmp.width = size.width;
            bmp.height = size.height;
            bmp.bit_count = c.depth;
            Bytes file = make_bmp(bmp);
            put32(file, 30, c.compression);
            if (c.compression == 1 || c.compression == 2) {
                // Bytes 10 and 11 are the low half of the pixel offset, which is enough while the
                // rows start below 65536. Cutting there drops the plain rows, which would
                // otherwise be decoded as run-length codes.
                file.resize(file[10] | std::size_t{file[11]} << 8);  // no rows: only the end code
                file.insert(file.end(), {0, 1});
            }
            for (std::uint8_t mode = 1; mode <= 5; ++mode) {
                const Status dims = dimension_status(mode, size.width, size.height);
                EXPECT_EQ(convert_bytes(file, mode).status, dims != STATUS_OK ? dims : c.status)
                    << size.width << " x " << size.height << ", " << c.depth << " bits, compression "
                    << c.compression << ", mode " << int(mode);
            }
        }
    }
}

TEST(BmpVariants, TheCompressionFieldIsReadOnlyFromA40ByteHeader) {
    TestBmp bmp;
    bmp.width = 16;
    bmp.height = 4;
    bmp.bit_count = 8;
    bmp.indices.assign(64, 2);
    // The base for both loops: they change the declared header size at offset 14 and the
    // compression at 30, while the rows stay where the pixel offset says.
    const Bytes plain = make_bmp(bmp);
    const Converted want = convert_bytes(plain, 2);
    ASSERT_EQ(want.status, STATUS_OK);
    // Headers of 16 to 39 bytes have no compression field: what stands at
    // offset 30 is not looked at.
    for (std::uint32_t header : {16u, 39u}) {
        Bytes file = plain;
        put32(file, 14, header);
        // 3 means bit fields, which are refused at 8 bits, so an unchanged output shows that the
        // value was not used.
        put32(file, 30, 3);
        EXPECT_EQ(convert_bytes(file, 2).bytes, want.bytes) << header;
    }
    // Headers of 40 bytes and more hold it, when the file holds them.
    for (std::uint32_t header : {40u, 108u, 124u}) {
        Bytes file = plain;
        put32(file, 14, header);
        EXPECT_EQ(convert_bytes(file, 2).bytes, want.bytes) << header;
        // The same 3 that the shorter headers ignored now counts.
        put32(file, 30, 3);
        EXPECT_EQ(convert_bytes(file, 2).status, STATUS_BAD_DEPTH) << header;
    }
}

TEST(BmpVariants, AHeaderTheFileCannotHoldIsUnreadable) {
    TestBmp bmp;  // 0 x 0: nothing but headers is read
    Bytes file = make_bmp(bmp);
    struct Case {
        std::uint32_t header;
        std::size_t length;
        Status status;
    };
    // The information header starts at offset 14, so one of 40 bytes ends at 54 and one of 124 at
    // 138; 53 and 137 are each a byte short. 0xFFFFFFFF plus 14 would wrap to 13 in 32 bits and
    // seem to fit. A header of 39 bytes need not be whole: 30 bytes of file are enough, and 26
    // behind the OS/2 header.
    const Case cases[] = {
        {40, 54, STATUS_OK},           {40, 53, STATUS_CANNOT_READ}, {40, 30, STATUS_CANNOT_READ},
        {124, 137, STATUS_CANNOT_READ}, {0xFFFFFFFFu, 54, STATUS_CANNOT_READ},
        {39, 30, STATUS_OK},           {39, 29, STATUS_CANNOT_READ},
        {12, 26, STATUS_OK},           {12, 25, STATUS_CANNOT_READ},
    };
    for (const Case& c : cases) {
        Bytes cut = file;
        put32(cut, 14, c.header);
        cut.resize(c.length, 0);
        if (c.header == 12) {  // OS/2: width, height, planes and depth are 16-bit
            for (std::size_t i = 18; i < 26 && i < cut.size(); ++i) cut[i] = 0;
            if (cut.size() >= 26) cut[24] = 8;
        }
        // Both modes accept a width of 0, so the status comes from the header and not from the
        // dimensions.
        for (std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{5}}) {
            EXPECT_EQ(convert_bytes(cut, mode).status, c.status)
                << "header " << c.header << ", " << c.length << " bytes, mode " << int(mode);
        }
    }
}

TEST(BmpVariants, Os2DimensionsAreUnsigned16Bit) {
    TestBmp bmp;
    bmp.width = 8;
    bmp.height = 2;
    bmp.bit_count = 4;
    Bytes file = make_os2_bmp(bmp);
    // Read as signed 16-bit values these would be -8 and -1. 65528 is a multiple of 8, so mode 1
    // does not refuse the width first.
    file[18] = 0xF8;  // width 65528, height 65535: no sign, no row order in them
    file[19] = 0xFF;
    file[20] = 0xFF;
    file[21] = 0xFF;
    BmpInfo info{};
    ASSERT_EQ(read_bmp_info(file, file.size(), &info), STATUS_OK);
    EXPECT_EQ(info.width, 65528);
    EXPECT_EQ(info.height, 65535);
    EXPECT_EQ(info.bit_count, 4);
    EXPECT_TRUE(info.bottom_up);
    EXPECT_EQ(info.pixel_offset, 26u + 16u * 3u);
    // More pixels than the budget lets through; without it, the rows it
    // declares are not in the file.
    EXPECT_EQ(convert_bytes(file, 1).status, STATUS_TOO_LARGE);
    // A max_pixels of 0 lifts the budget. A row is then 65528 * 4 / 8 = 32764 bytes, and 65535 of
    // them make 2147188740, just within a signed 32-bit count, so it is the check against the
    // file's size that refuses the picture.
    ConvertOptions unbounded = options_for(1, 0);
    unbounded.max_pixels = 0;
    EXPECT_EQ(convert_with(file, unbounded).status, STATUS_CANNOT_READ);
    // The size rule of mode 4 comes before the pixel budget that stopped mode 1.
    EXPECT_EQ(convert_bytes(file, 4).status, STATUS_NOT_ICON_SIZE);
}

TEST(BmpVariants, FaultyCompressedDataIsUnreadable) {
    TestBmp bmp;
    bmp.width = 16;
    bmp.height = 4;
    bmp.bit_count = 8;
    bmp.indices.assign(64, 1);
    const Bytes good = make_rle_bmp(bmp, 0);  // runs of 16 and line ends
    // Shows that the unedited stream converts, so that each failure below is due to its edit.
    ASSERT_EQ(convert_bytes(good, 1).status, STATUS_OK);
    // Each of the four rows takes 4 bytes, a run (16, 1) and a line end (0, 0); the end of bitmap
    // (0, 1) adds 2. The stream is thus the last 18 bytes of the file.
    const std::size_t offset = good.size() - (4 * 4 + 2);
    struct Case {
        const char* what;
        Bytes file;
    };
    // Each edit works on its own copy of the good file, so the faults do not add up.
    auto edit = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // The cut at offset + 5 keeps the first row and half of the second row's run. The delta (0, 2,
    // 0, 5) moves up 5 rows in a picture of 4, and the extra (16, 1, 0, 0) before the end code is
    // a fifth row. The top-down height and the offset past the end are refused before decoding; an
    // offset exactly at the end passes that check and leaves an empty stream without an end code.
    const Case cases[] = {
        {"stored top-down", edit([](Bytes& b) { put32(b, 22, static_cast<std::uint32_t>(-4)); })},
        {"no end of bitmap", edit([](Bytes& b) { b.resize(b.size() - 2); })},
        {"cut in the middle", edit([&](Bytes& b) { b.resize(offset + 5); })},
        {"a run past the row end", edit([&](Bytes& b) { b[offset] = 17; })},
        {"an absolute run past the row end", edit([&](Bytes& b) { b[offset + 4] = 0; b[offset + 5] = 17; })},
        {"a delta past the top", edit([&](Bytes& b) { b.insert(b.begin() + static_cast<std::ptrdiff_t>(offset), {0, 2, 0, 5}); })},
        {"rows past the top", edit([&](Bytes& b) { b.insert(b.end() - 2, {16, 1, 0, 0}); })},
        {"data offset past the end", edit([](Bytes& b) { put32(b, 10, static_cast<std::uint32_t>(b.size() + 1)); })},
        {"data offset at the end", edit([](Bytes& b) { put32(b, 10, static_cast<std::uint32_t>(b.size())); })},
    };
    for (const Case& c : cases) {
        for (std::uint8_t mode = 1; mode <= 5; ++mode) {
            // 16 x 4 is refused by mode 4 for its size, and that status must win over the faulty
            // data.
            const Status dims = dimension_status(mode, bmp.width, bmp.height);
            EXPECT_EQ(convert_bytes(c.file, mode).status, dims != STATUS_OK ? dims : STATUS_CANNOT_READ)
                << c.what << ", mode " << int(mode);
        }
    }
}

}  // namespace
