/*
 * Checks read_bmp_info on headers built byte by byte in memory, with no conversion around them.
 * One test plants known values and compares what comes back, among them the absolute height and
 * the row order told by the sign of the stored one. The other hands over inputs too short to hold
 * a header.
 */
#include "input/bmp_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(ReadBmpInfo, TakesTheFourValuesAndTheRowOrder) {
    struct Case {
        std::int32_t bi_height;
        std::int64_t height;
        bool bottom_up;
    };
    const Case cases[] = {
        {2, 2, true},
        {-2, 2, false},
        {0, 0, true},
        {-32, 32, false},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), true},
        {-std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), false},
        // Its absolute value has no int32; the limits refuse it later.
        {std::numeric_limits<std::int32_t>::min(), std::int64_t{1} << 31, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> header(30, 0);
        // Written low byte first at offsets 10, 14, 18 and 22. The information header's size stays
        // 0, which is not 12, so the 40-byte layout applies; 0xFFFFFFF4 is -12 as a signed width.
        const std::uint32_t fields[] = {0xFEDCBA98u, 0, 0xFFFFFFF4u, static_cast<std::uint32_t>(c.bi_height)};
        for (std::size_t f = 0; f < 4; ++f) {
            for (std::size_t b = 0; b < 4; ++b) header[10 + 4 * f + b] = static_cast<std::uint8_t>(fields[f] >> (8 * b));
        }
        header[28] = 0x34;
        header[29] = 0x12;
        BmpInfo info{};
        EXPECT_EQ(read_bmp_info(header, header.size(), &info), STATUS_OK);
        EXPECT_EQ(info.pixel_offset, 0xFEDCBA98u);
        EXPECT_EQ(info.width, -12);
        EXPECT_EQ(info.bit_count, 0x1234);
        EXPECT_EQ(info.height, c.height) << c.bi_height;
        EXPECT_EQ(info.bottom_up, c.bottom_up) << c.bi_height;
    }
}

TEST(ReadBmpInfo, AFileShorterThanTheHeaderIsStatus12) {
    // 29 is one byte short of BMP_HEADER_BYTES.
    for (std::size_t length : {0u, 1u, 18u, 29u}) {
        BmpInfo info{};
        const std::vector<std::uint8_t> file(length, 0x41);
        EXPECT_EQ(read_bmp_info(file, file.size(), &info), STATUS_CANNOT_READ) << length;
    }
}

}  // namespace
