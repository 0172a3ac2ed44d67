#include "input/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

std::vector<std::uint8_t> bytes_of(const Buffer& buffer) {
    return std::vector<std::uint8_t>(buffer.bytes, buffer.bytes + buffer.size);
}

// A buffer owning a copy of bytes.
Buffer buffer_of(const std::vector<std::uint8_t>& bytes) {
    Buffer buffer;
    EXPECT_EQ(buffer_obtain(bytes.size(), &buffer), STATUS_OK);
    for (std::size_t i = 0; i < bytes.size(); ++i) buffer.bytes[i] = bytes[i];
    return buffer;
}

TEST(LoadFile, ReadsTheWholeFileExactly) {
    ScratchDir dir;
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{30}, std::size_t{70000}}) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 7);
        const std::string path = dir.file("in" + std::to_string(length) + ".bmp");
        ASSERT_TRUE(write_file(path, bytes));
        Status status = -1;
        Buffer file = load_file(path.c_str(), &status);
        EXPECT_EQ(status, STATUS_OK);
        EXPECT_EQ(bytes_of(file), bytes);
        buffer_release(&file);
    }
}

TEST(LoadFile, WhatCannotBeReadIsStatus12AndHoldsNothing) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path / "folder.bmp");
    const std::string missing = dir.file("missing.bmp");
    const std::string folder = dir.file("folder.bmp");
    const std::string missing_dir = dir.file("nowhere/a.bmp");
    for (const std::string& path : {missing, folder, missing_dir}) {
        Status status = -1;
        Buffer file = load_file(path.c_str(), &status);
        EXPECT_EQ(status, STATUS_CANNOT_READ) << path;
        EXPECT_EQ(file.bytes, nullptr) << path;
        EXPECT_EQ(file.size, 0u) << path;
    }
}

// Kernel attribute files claim a length of a whole page and deliver a
// short text: a real read that stops before the length the file reports.
TEST(LoadFile, AReadThatStopsShortIsStatus12) {
    const char* candidates[] = {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state",
                                "/sys/devices/system/cpu/online", "/sys/kernel/profiling"};
    for (const char* path : candidates) {
        std::error_code error;
        const auto claimed = std::filesystem::file_size(path, error);
        if (error || claimed == 0) continue;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.size() >= claimed) continue;
        Status status = -1;
        Buffer file = load_file(path, &status);
        EXPECT_EQ(status, STATUS_CANNOT_READ) << path;
        EXPECT_EQ(file.bytes, nullptr);
        return;
    }
    GTEST_SKIP() << "no file here reports more bytes than it delivers";
}

TEST(ReadBmpInfo, TakesTheFourValuesAndTheRowOrder) {
    struct Case {
        std::int32_t bi_height;
        std::int32_t height;
        bool bottom_up;
        bool too_large;
    };
    const Case cases[] = {
        {2, 2, true, false},
        {-2, 2, false, false},
        {0, 0, true, false},
        {-32, 32, false, false},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), true, false},
        {-std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), false, false},
        {std::numeric_limits<std::int32_t>::min(), 0, false, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> header(30, 0);
        const std::uint32_t fields[] = {0xFEDCBA98u, 0, 0xFFFFFFF4u, static_cast<std::uint32_t>(c.bi_height)};
        for (std::size_t f = 0; f < 4; ++f) {
            for (std::size_t b = 0; b < 4; ++b) header[10 + 4 * f + b] = static_cast<std::uint8_t>(fields[f] >> (8 * b));
        }
        header[28] = 0x34;
        header[29] = 0x12;
        Buffer file = buffer_of(header);
        BmpInfo info{};
        EXPECT_EQ(read_bmp_info(file, &info), STATUS_OK);
        EXPECT_EQ(info.pixel_offset, 0xFEDCBA98u);
        EXPECT_EQ(info.width, -12);
        EXPECT_EQ(info.bit_count, 0x1234);
        EXPECT_EQ(info.height, c.height) << c.bi_height;
        EXPECT_EQ(info.bottom_up, c.bottom_up) << c.bi_height;
        EXPECT_EQ(info.height_too_large, c.too_large) << c.bi_height;
        buffer_release(&file);
    }
}

TEST(ReadBmpInfo, AFileShorterThanTheHeaderIsStatus12) {
    for (std::size_t length : {0u, 1u, 18u, 29u}) {
        Buffer file = buffer_of(std::vector<std::uint8_t>(length, 0x41));
        BmpInfo info{};
        EXPECT_EQ(read_bmp_info(file, &info), STATUS_CANNOT_READ) << length;
        buffer_release(&file);
    }
}

TEST(ExtractIndexImage, CopiesTheStoredRowsTopRowFirstWithoutPadding) {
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
        {"4-bit bottom-up", bottom_up, {118, 12, 2, 4, true, false}, pixels_12x2},
        {"4-bit top-down", top_down, {118, 12, 2, 4, false, false}, pixels_12x2},
        {"8-bit gap", eight, {60, 12, 2, 8, true, false}, eight_pixels},
        {"the last row ends at the file's end", std::vector<std::uint8_t>(30 + 8 + 6, 9),
         {30, 12, 2, 4, false, false}, std::vector<std::uint8_t>(12, 9)},
        {"width 0", std::vector<std::uint8_t>(30, 0), {999, 0, 5, 4, true, false}, {}},
        {"height 0", std::vector<std::uint8_t>(30, 0), {999, 8, 0, 8, true, false}, {}},
    };
    for (const Case& c : cases) {
        Buffer file = buffer_of(c.file);
        IndexImage image{};
        EXPECT_EQ(extract_index_image(file, c.info, &image), STATUS_OK) << c.name;
        EXPECT_EQ(image.width, c.info.width) << c.name;
        EXPECT_EQ(image.height, c.info.height) << c.name;
        EXPECT_EQ(image.depth, c.info.bit_count) << c.name;
        EXPECT_EQ(bytes_of(image.pixels), c.pixels) << c.name;
        buffer_release(&image.pixels);
        buffer_release(&file);
    }
}

TEST(ExtractIndexImage, RowsOutsideTheFileAreStatus12AndHoldNothing) {
    struct Case {
        const char* name;
        std::size_t file_size;
        BmpInfo info;
    };
    const Case cases[] = {
        {"last row one byte short", 30 + 8 + 5, {30, 12, 2, 4, false, false}},
        {"offset past the end", 40, {41, 4, 1, 8, true, false}},
        {"offset near 4 GiB", 64, {0xFFFFFFF0u, 8, 1, 4, true, false}},
        {"stride counts for every row but the last", 30 + 4 * 99 + 1, {30, 4, 100, 4, true, false}},
    };
    for (const Case& c : cases) {
        Buffer file = buffer_of(std::vector<std::uint8_t>(c.file_size, 1));
        IndexImage image{};
        EXPECT_EQ(extract_index_image(file, c.info, &image), STATUS_CANNOT_READ) << c.name;
        EXPECT_EQ(image.pixels.bytes, nullptr) << c.name;
        buffer_release(&file);
    }
}

}  // namespace
