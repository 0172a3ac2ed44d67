#include "input/bmp_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

BmpInfo info_of(std::int32_t width, std::int32_t height, std::uint16_t bit_count) {
    return BmpInfo{1078, width, height, bit_count, true, false};
}

TEST(CheckBmp, DimensionsFirstThenDepth) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bit_count;
        Status by_mode[5];  // modes 1 to 5
    };
    const Case cases[] = {
        {12, 2, 4, {7, 0, 0, 9, 8}},
        {10, 2, 8, {7, 8, 8, 9, 8}},
        {16, 2, 8, {0, 0, 0, 9, 0}},
        {32, 32, 4, {0, 0, 0, 0, 0}},
        {32, 31, 8, {0, 0, 0, 9, 0}},
        {64, 32, 8, {0, 0, 0, 9, 0}},
        {10, 2, 1, {7, 8, 8, 9, 8}},
        {10, 2, 24, {7, 8, 8, 9, 8}},
        {16, 2, 1, {10, 10, 10, 9, 10}},
        {16, 2, 24, {10, 10, 10, 9, 10}},
        {32, 32, 1, {10, 10, 10, 10, 10}},
        {32, 32, 24, {10, 10, 10, 10, 10}},
        {0, 5, 8, {0, 0, 0, 9, 0}},
        {8, 0, 4, {0, 0, 0, 9, 0}},
        {4, 1, 8, {7, 0, 0, 9, 8}},
        // Negative widths are widths no mode accepts, even when they divide.
        {-8, 2, 8, {7, 8, 8, 9, 8}},
        {-4, 2, 8, {7, 8, 8, 9, 8}},
        {-32, 32, 8, {7, 8, 8, 9, 8}},
        {std::numeric_limits<std::int32_t>::min(), 2, 8, {7, 8, 8, 9, 8}},
        {kMax, 2, 8, {7, 8, 8, 9, 8}},
    };
    for (const Case& c : cases) {
        for (unsigned mode = 1; mode <= 5; ++mode) {
            EXPECT_EQ(check_bmp(mode, info_of(c.width, c.height, c.bit_count)), c.by_mode[mode - 1])
                << c.width << " x " << c.height << " at " << c.bit_count << " bits, mode " << mode;
        }
    }
}

TEST(CheckBmp, TopDownIconPassesAndUnknownModesAreRefused) {
    BmpInfo icon = info_of(32, 32, 8);
    icon.bottom_up = false;
    EXPECT_EQ(check_bmp(4, icon), STATUS_OK);
    BmpInfo unfit = info_of(32, 0, 8);
    unfit.height_too_large = true;
    EXPECT_EQ(check_bmp(4, unfit), STATUS_NOT_ICON_SIZE);
    EXPECT_EQ(check_bmp(0, icon), STATUS_BAD_OPTION);
    EXPECT_EQ(check_bmp(6, icon), STATUS_BAD_OPTION);
}

TEST(ModeDataSize, PerModeFormula) {
    struct Case {
        unsigned mode;
        std::int32_t width;
        std::int32_t height;
        std::int32_t size;
    };
    const Case cases[] = {
        {1, 8, 1, 1},      {2, 8, 1, 2},      {3, 8, 2, 6},     {3, 12, 2, 10},     {3, 16, 16, 96},
        {4, 32, 32, 256},  {5, 16, 16, 96},   {5, 8, 8, 24},    {1, 0, 7, 0},       {2, 4, 0, 0},
        {3, 0, 9, 0},      {5, 0, 8, 0},      {5, 16, 0, 0},    {2, 64, 64, 1024},  {1, 16, 2, 4},
        {3, 4, 3, 6},      {3, 20, 1, 8},
        // Sprites hold whole tile rows: heights round up to 8.
        {5, 8, 1, 24},     {5, 8, 7, 24},     {5, 8, 9, 48},    {5, 16, 17, 144},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mode_data_size(c.mode, c.width, c.height), c.size)
            << "mode " << c.mode << ", " << c.width << " x " << c.height;
    }
    EXPECT_EQ(mode_data_size_wide(5, 8, kMax), 3LL * (1LL << 31));
    EXPECT_EQ(mode_data_size_wide(2, kMax - 3, kMax), (std::int64_t{kMax - 3} * kMax) / 4);
}

TEST(CheckBmpLimits, SizesBeyondInt32AndPgdSidesBeyond16BitsAreStatus15) {
    struct Case {
        const char* name;
        unsigned mode;
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bit_count;
        Status status;
    };
    const Case cases[] = {
        {"ordinary picture", 3, 124, 61, 8, STATUS_OK},
        {"pgd 65535 wide", 2, 65532, 1, 8, STATUS_OK},
        {"pgd 65535 high", 1, 8, 65535, 8, STATUS_OK},
        {"pgd 65536 wide", 2, 65536, 1, 8, STATUS_TOO_LARGE},
        {"1-bit pgd 65536 wide", 1, 65536, 1, 4, STATUS_TOO_LARGE},
        {"pgd 65536 high", 3, 8, 65536, 4, STATUS_TOO_LARGE},
        {"pgd 65536 high, width 0", 1, 0, 65536, 8, STATUS_TOO_LARGE},
        {"sprite 65536 wide", 5, 65536, 1, 8, STATUS_OK},
        {"sprite height 2^31-1, width 0", 5, 0, kMax, 8, STATUS_OK},
        // Stored rows of 8 bits: stride x height just fits, then does not.
        {"stride x height at the limit", 5, 8, kMax / 8, 8, STATUS_OK},
        {"stride x height one row over", 5, 8, kMax / 8 + 1, 8, STATUS_TOO_LARGE},
        // 4 bits, width 8: stride 4 while the pixels are 4 bytes a row too.
        {"4-bit stride over", 5, 8, kMax / 4 + 1, 4, STATUS_TOO_LARGE},
        // One sprite row takes a whole tile row of 24 bytes for 8 pixels.
        {"sprite data at the limit", 5, 715827880, 1, 4, STATUS_OK},
        {"sprite data over", 5, 715827888, 1, 4, STATUS_TOO_LARGE},
        {"width x height overflows 32 bits", 5, 65536, 65536, 8, STATUS_TOO_LARGE},
        {"huge both ways", 5, kMax - 7, kMax, 4, STATUS_TOO_LARGE},
        {"widest sprite row", 5, kMax - 7, 1, 4, STATUS_TOO_LARGE},
        {"widest 2-bit row is pgd", 2, kMax - 3, 1, 8, STATUS_TOO_LARGE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_bmp_limits(c.mode, info_of(c.width, c.height, c.bit_count)), c.status) << c.name;
    }
    BmpInfo unfit = info_of(8, 0, 8);
    unfit.height_too_large = true;
    for (unsigned mode : {1u, 2u, 3u, 5u}) EXPECT_EQ(check_bmp_limits(mode, unfit), STATUS_TOO_LARGE) << mode;
}

TEST(CheckBmpRows, TheLastRowMayEndAtTheFileEndAndNoFurther) {
    struct Case {
        const char* name;
        BmpInfo info;
        std::size_t file_size;
        Status status;
    };
    const Case cases[] = {
        {"exact", {118, 12, 2, 4, true, false}, 118 + 8 + 6, STATUS_OK},
        {"one short", {118, 12, 2, 4, true, false}, 118 + 8 + 5, STATUS_CANNOT_READ},
        {"8-bit exact", {54, 12, 3, 8, false, false}, 54 + 36, STATUS_OK},
        {"8-bit one short", {54, 12, 3, 8, false, false}, 54 + 35, STATUS_CANNOT_READ},
        {"no rows read", {0xFFFFFFFFu, 8, 0, 8, true, false}, 30, STATUS_OK},
        {"empty rows read", {0xFFFFFFFFu, 0, 9, 8, true, false}, 30, STATUS_OK},
        {"offset beyond 32 bits of end", {0xFFFFFFFFu, 8, 1, 8, true, false}, 64, STATUS_CANNOT_READ},
        {"tall picture", {54, 8, kMax / 8, 8, true, false}, 1 << 20, STATUS_CANNOT_READ},
    };
    for (const Case& c : cases) EXPECT_EQ(check_bmp_rows(c.info, c.file_size), c.status) << c.name;
}

}  // namespace
