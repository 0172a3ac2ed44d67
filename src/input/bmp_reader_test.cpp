#include "input/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> bytes_of(const Buffer& buffer) {
    return std::vector<std::uint8_t>(buffer.bytes(), buffer.bytes() + buffer.size());
}

TEST(ExtractIndexPicture, CopiesTheStoredRowsTopRowFirstWithoutPadding) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;  // header bytes are not looked at here
        BmpInfo info;
        std::vector<std::uint8_t> pixels;
    };
    // 4 bits, 12 x 2, stride 8: the padding bytes (EE) are not copied.
    const std::vector<std::uint8_t> first = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0xEE, 0xEE};
    const std::vector<std::uint8_t> second = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xEE, 0xEE};
    std::vector<std::uint8_t> bottom_up(118, 0);
    bottom_up.insert(bottom_up.end(), first.begin(), first.end());
    bottom_up.insert(bottom_up.end(), second.begin(), second.end());
    std::vector<std::uint8_t> top_down(118, 0);
    top_down.insert(top_down.end(), second.begin(), second.end());
    top_down.insert(top_down.end(), first.begin(), first.end());
    // 8 bits, 12 wide: the rows have no padding; a gap of 5 before them.
    std::vector<std::uint8_t> eight(60, 0xEE);
    for (int i = 0; i < 24; ++i) eight.push_back(static_cast<std::uint8_t>(100 + i));
    std::vector<std::uint8_t> eight_pixels;
    for (int i = 12; i < 24; ++i) eight_pixels.push_back(static_cast<std::uint8_t>(100 + i));
    for (int i = 0; i < 12; ++i) eight_pixels.push_back(static_cast<std::uint8_t>(100 + i));
    const std::vector<std::uint8_t> pixels_12x2 = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB,
                                                   0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54};
    const Case cases[] = {
        {"4-bit bottom-up", bottom_up, {118, 12, 2, 4, true}, pixels_12x2},
        {"4-bit top-down", top_down, {118, 12, 2, 4, false}, pixels_12x2},
        {"8-bit gap", eight, {60, 12, 2, 8, true}, eight_pixels},
        {"the last row ends at the file's end", std::vector<std::uint8_t>(30 + 8 + 6, 9),
         {30, 12, 2, 4, false}, std::vector<std::uint8_t>(12, 9)},
        {"width 0", std::vector<std::uint8_t>(30, 0), {999, 0, 5, 4, true}, {}},
        {"height 0", std::vector<std::uint8_t>(30, 0), {999, 8, 0, 8, true}, {}},
    };
    for (const Case& c : cases) {
        BmpLayout layout{};
        ASSERT_EQ(plan_bmp_layout(c.info, &layout), STATUS_OK) << c.name;
        ASSERT_EQ(check_bmp_rows(layout, c.file.size()), STATUS_OK) << c.name;
        IndexPicture image{};
        EXPECT_EQ(extract_index_picture(c.file, layout, &image), STATUS_OK) << c.name;
        EXPECT_EQ(image.width, c.info.width) << c.name;
        EXPECT_EQ(image.height, c.info.height) << c.name;
        EXPECT_EQ(image.depth, c.info.bit_count) << c.name;
        EXPECT_EQ(bytes_of(image.pixels), c.pixels) << c.name;
    }
}

}  // namespace
