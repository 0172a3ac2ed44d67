/*
 * Checks get_pixel and set_pixel first against bytes worked out by hand, then against each other
 * over a full buffer, and last with depths they must refuse. The fixed examples pin the bit order,
 * which a round trip alone would miss, as a reader and writer with the same wrong order still
 * agree.
 */
#include "image/packed_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct SetCase {
    std::int32_t depth;
    std::int64_t index;
    unsigned value;
    std::uint8_t before;      // every byte of the 8-byte buffer
    std::size_t byte;         // the one byte that may change
    std::uint8_t after;
};

// Take depth 2, index 5, value 3: the pixel starts at bit 10, so it lies in byte 1 with a shift of
// 8 - 2 - 2 = 4, and 3 << 4 is 0x30. Values too wide for the depth lose their high bits: 7 at
// depth 2 is stored as 3. A start of 0xFF shows that old bits are cleared, not just ORed over.
TEST(PackedPixels, SetChangesOnlyThePixelsBits) {
    const SetCase cases[] = {
        {2, 5, 3, 0x00, 1, 0x30},  {2, 5, 1, 0x00, 1, 0x10},  {1, 10, 1, 0x00, 1, 0x20},
        {4, 2, 9, 0x00, 1, 0x90},  {4, 3, 9, 0x00, 1, 0x09},  {8, 7, 0xAB, 0x00, 7, 0xAB},
        {2, 1, 0, 0xFF, 0, 0xCF},  {2, 1, 3, 0xFF, 0, 0xFF},  {2, 0, 7, 0x00, 0, 0xC0},
        {1, 0, 2, 0x00, 0, 0x00},  {1, 7, 0, 0xFF, 0, 0xFE},  {8, 3, 0x1FF, 0x00, 3, 0xFF},
        {4, 15, 0, 0xFF, 7, 0xF0}, {1, 63, 1, 0x00, 7, 0x01},
    };
    for (const SetCase& c : cases) {
        std::array<unsigned char, 8> buffer;
        buffer.fill(c.before);
        EXPECT_TRUE(set_pixel(buffer.data(), c.depth, c.index, c.value));
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const std::uint8_t want = i == c.byte ? c.after : c.before;
            EXPECT_EQ(buffer[i], want) << "depth " << c.depth << " index " << c.index << " byte " << i;
        }
    }
}

// Indices count from the start of the buffer, not of a byte: at 2 bits, pixel 8 starts at bit 16
// and is the first of byte 2.
TEST(PackedPixels, GetReadsMostSignificantFirst) {
    const unsigned char bytes[] = {0x12, 0x34, 0xE4, 0xFF};
    EXPECT_EQ(get_pixel(bytes, 4, 0), 1);
    EXPECT_EQ(get_pixel(bytes, 4, 1), 2);
    EXPECT_EQ(get_pixel(bytes, 4, 2), 3);
    EXPECT_EQ(get_pixel(bytes, 4, 3), 4);
    // E4 is 11 10 01 00.
    EXPECT_EQ(get_pixel(bytes, 2, 8), 3);
    EXPECT_EQ(get_pixel(bytes, 2, 9), 2);
    EXPECT_EQ(get_pixel(bytes, 2, 10), 1);
    EXPECT_EQ(get_pixel(bytes, 2, 11), 0);
    EXPECT_EQ(get_pixel(bytes, 1, 3), 1);  // 0x12 = 0001 0010
    EXPECT_EQ(get_pixel(bytes, 1, 6), 1);
    EXPECT_EQ(get_pixel(bytes, 1, 7), 0);
    EXPECT_EQ(get_pixel(bytes, 8, 3), 255);
    EXPECT_EQ(get_pixel(bytes, 4, 7), 15);
}

// All pixels are written before the first is read, so a write that spoils an earlier neighbour is
// caught. The factor 7 is odd, so adjacent pixels differ even at 1 bit.
TEST(PackedPixels, EveryPixelReadsBackWhatWasWritten) {
    for (std::int32_t depth : {1, 2, 4, 8}) {
        std::vector<unsigned char> buffer(64, 0);
        const std::int64_t count = 64 * 8 / depth;
        const unsigned mask = 0xFFu >> (8 - depth);
        for (std::int64_t i = 0; i < count; ++i) set_pixel(buffer.data(), depth, i, static_cast<unsigned>(i * 7 + 3));
        for (std::int64_t i = 0; i < count; ++i) {
            EXPECT_EQ(get_pixel(buffer.data(), depth, i), (i * 7 + 3) & mask) << depth << " " << i;
        }
    }
}

// The second pixel is used, and no bit of the 0x5A pattern may change.
TEST(PackedPixels, UnsupportedDepthsReadZeroAndWriteNothing) {
    for (std::int32_t depth : {0, 3, 5, 6, 7, 16, 24, 32, -1}) {
        std::array<unsigned char, 8> buffer;
        buffer.fill(0x5A);
        EXPECT_EQ(get_pixel(buffer.data(), depth, 1), 0) << depth;
        EXPECT_FALSE(set_pixel(buffer.data(), depth, 1, 0xFF)) << depth;
        for (unsigned char b : buffer) EXPECT_EQ(b, 0x5A) << depth;
    }
}

}  // namespace
