// The checks of a BMP in their order, through the stage that asks them of
// every reader, and the BMP's own limits and row checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "common/little_endian.h"
#include "common/mode_rules.h"
#include "input/bmp_layout.h"
#include "input/picture_input.h"

namespace {

// Signed 32-bit counts may reach this value but not pass it, so the limit cases below are written
// as divisions of it.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// The height read from a biHeight of INT32_MIN.
constexpr std::int64_t kHeightOfInt32Min = std::int64_t{1} << 31;

// 1078 is 14 + 40 + 256 * 4, where rows start behind a full palette of 4-byte entries. file_of
// does not use it and writes its own offset of 54, so it counts only where the info is checked
// directly.
BmpInfo info_of(std::int32_t width, std::int64_t height, std::uint16_t bit_count) {
    return BmpInfo{1078, width, height, bit_count, true};
}

// The cast also lets through numbers such as 0 and 6, which the checks have to refuse.
Mode mode_of(unsigned mode) { return static_cast<Mode>(mode); }

// A 40-byte-header BMP of these values, its rows (zeros) behind the header
// when they are few enough to make.
std::vector<std::uint8_t> file_of(const BmpInfo& info) {
    // 54 is the 14-byte file header plus the 40-byte info header. Fields not written below stay 0,
    // which makes the picture uncompressed and leaves the colour count unset.
    std::vector<std::uint8_t> file(54, 0);
    unsigned char* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    put_u32le(p + 10, 54);
    put_u32le(p + 14, 40);
    put_u32le(p + 18, static_cast<std::uint32_t>(info.width));
    // A negative biHeight means rows stored top-down. The height 2^31 is cast to 0x80000000 and
    // read back as INT32_MIN, so that case comes out top-down although info_of says bottom_up.
    const std::int64_t bi_height = info.bottom_up ? info.height : -info.height;
    put_u32le(p + 22, static_cast<std::uint32_t>(bi_height));
    put_u16le(p + 26, 1);
    put_u16le(p + 28, info.bit_count);
    // A picture 12 wide and 2 high at 4 bits has 6 bytes a row, padded to 8, so 16 bytes follow
    // the header. From 1 MiB on, or for a negative width, the file ends at the header; such a case
    // must be settled by a check that comes before the rows.
    const std::int64_t rows = stored_row_stride(info.width, info.bit_count) * info.height;
    if (info.width >= 0 && rows >= 0 && rows < (1 << 20)) file.resize(54 + static_cast<std::size_t>(rows));
    return file;
}

// Works from bytes, not from the info, so the header is parsed again and the statuses come in the
// order that a real file would meet them.
Status check_bmp(Mode mode, const BmpInfo& info) {
    const std::vector<std::uint8_t> file = file_of(info);
    ConvertOptions options{};
    options.mode = mode;
    PicturePlan plan;
    return plan_picture(memory_source(file), options, &plan, nullptr);
}

// The mode's limits, then the stored rows' own.
Status limits(unsigned mode, const BmpInfo& info) {
    // No file is made here, which is why sides near 2^31 can be tried. The mode is asked first, so
    // its refusal hides whatever the layout would have said.
    ModePlan plan{};
    const Status status = plan_mode(mode_of(mode), info.width, info.height, &plan);
    if (status != STATUS_OK) return status;
    BmpLayout layout{};
    return plan_bmp_layout(info, &layout);
}

// The rows of a picture that passed the limits as a sprite.
Status rows(const BmpInfo& info, std::size_t file_size) {
    // file_size is only a number, with no bytes behind it. A layout that fails returns its own
    // status, so a case expecting STATUS_CANNOT_READ cannot pass by failing earlier.
    BmpLayout layout{};
    const Status status = plan_bmp_layout(info, &layout);
    return status != STATUS_OK ? status : check_bmp_rows(layout, file_size);
}

// Several cases break two rules at once to pin the order: 10 wide at 1 bit must report the width,
// while 16 wide at 1 bit, where the width is fine, reports the depth.
TEST(CheckBmp, DimensionsFirstThenDepth) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bit_count;
        Status by_mode[5];  // modes 1 to 5
    };
    // The expected values follow width multiples of 8 for modes 1 and 5, multiples of 4 for modes
    // 2 and 3, and exactly 32 x 32 for mode 4. So 12 passes only in modes 2 and 3, and 0 passes as
    // a multiple of everything except in mode 4.
    const Case cases[] = {
        {12, 2, 4, {Status::bad_width_1bit, Status::ok, Status::ok, Status::not_icon_size, Status::bad_width_2bit}},
        {10, 2, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {16, 2, 8, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {32, 32, 4, {Status::ok, Status::ok, Status::ok, Status::ok, Status::ok}},
        {32, 31, 8, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {64, 32, 8, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {10, 2, 1, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {10, 2, 24, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {16, 2, 1, {Status::bad_depth, Status::bad_depth, Status::bad_depth, Status::not_icon_size, Status::bad_depth}},
        {16, 2, 24, {Status::bad_depth, Status::bad_depth, Status::bad_depth, Status::not_icon_size, Status::bad_depth}},
        {32, 32, 1, {Status::bad_depth, Status::bad_depth, Status::bad_depth, Status::bad_depth, Status::bad_depth}},
        {32, 32, 24, {Status::bad_depth, Status::bad_depth, Status::bad_depth, Status::bad_depth, Status::bad_depth}},
        {0, 5, 8, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {8, 0, 4, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {4, 1, 8, {Status::bad_width_1bit, Status::ok, Status::ok, Status::not_icon_size, Status::bad_width_2bit}},
        // Negative widths are widths no mode accepts, even when they divide.
        {-8, 2, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {-4, 2, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {-32, 32, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {std::numeric_limits<std::int32_t>::min(), 2, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {kMax, 2, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
    };
    for (const Case& c : cases) {
        for (unsigned mode = 1; mode <= 5; ++mode) {
            EXPECT_EQ(check_bmp(mode_of(mode), info_of(c.width, c.height, c.bit_count)), c.by_mode[mode - 1])
                << c.width << " x " << c.height << " at " << c.bit_count << " bits, mode " << mode;
        }
    }
}

// Each side has its own bound, whatever --max-pixels lets through: a width
// over no rows has no pixels to count, yet sizes every row's buffers. A
// picture that another rule refuses is told that rule.
TEST(CheckBmp, ASidePastItsLimitIsStatus15WhateverThePixelBudget) {
    const std::int64_t side = LIMITS.side;
    struct Case {
        std::int32_t width;
        std::int64_t height;
        Fact fact;  // none: it passes
        std::int64_t limit;
    };
    // The widths past the limit are multiples of 8, so no width rule answers before the side limit
    // does. A height of 2^31 does not fit a signed 32-bit side at all and gets a different fact,
    // with kMax as the limit it reports.
    const Case cases[] = {
        {static_cast<std::int32_t>(side), 0, Fact::none, 0},
        {static_cast<std::int32_t>(side) + 8, 0, Fact::side_over_limit, side},
        {268435472, 0, Fact::side_over_limit, side},
        {kMax - 7, 0, Fact::side_over_limit, side},
        {0, side, Fact::none, 0},
        {0, side + 1, Fact::side_over_limit, side},
        {0, kHeightOfInt32Min, Fact::side_too_large, kMax},
    };
    // Every case has one side of 0 and so no pixels, which means that neither budget can be the
    // reason for a refusal.
    for (const std::uint64_t budget : {LIMITS.pixels, std::uint64_t{0}}) {
        for (const Case& c : cases) {
            const std::vector<std::uint8_t> file = file_of(info_of(c.width, c.height, 8));
            ConvertOptions options{};
            options.mode = Mode::psp_sprite;
            options.max_pixels = budget;
            PicturePlan plan;
            Diagnosis diagnosis;
            const Status status = plan_picture(memory_source(file), options, &plan, &diagnosis);
            SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", budget " << budget);
            EXPECT_EQ(status, c.fact == Fact::none ? Status::ok : Status::too_large);
            EXPECT_EQ(diagnosis.fact, c.fact);
            // The values are compared only for a refusal: width, height and the limit that was
            // passed.
            if (c.fact == Fact::none) continue;
            EXPECT_EQ(diagnosis.values[0], c.width);
            EXPECT_EQ(diagnosis.values[1], c.height);
            EXPECT_EQ(diagnosis.values[2], c.limit);
        }
    }
}

// The icon is valid apart from its row order, so the refusals for modes 0 and 6, the neighbours of
// the valid 1 to 5, can come only from the mode. A height of 2^31 must be told the icon's size
// rule, since dimensions are judged before limits.
TEST(CheckBmp, TopDownIconPassesAndUnknownModesAreRefused) {
    BmpInfo icon = info_of(32, 32, 8);
    icon.bottom_up = false;
    EXPECT_EQ(check_bmp(Mode::pid_icon, icon), STATUS_OK);
    EXPECT_EQ(check_bmp(Mode::pid_icon, info_of(32, kHeightOfInt32Min, 8)), STATUS_NOT_ICON_SIZE);
    EXPECT_EQ(check_bmp(mode_of(0), icon), STATUS_BAD_OPTION);
    EXPECT_EQ(check_bmp(mode_of(6), icon), STATUS_BAD_OPTION);
}

// These cases call plan_mode and plan_bmp_layout directly, where LIMITS.side is not applied: a
// sprite 715827880 wide passes here, though the test above has a far narrower one refused.
TEST(CheckBmpLimits, SizesBeyondInt32AndPgdSidesBeyond16BitsAreStatus15) {
    struct Case {
        const char* name;
        unsigned mode;
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bit_count;
        Status status;
    };
    // Limits are tried from both sides. At 8 bits and width 8, 268435455 rows take 2147483640
    // bytes and fit, and one more row makes 2^31. For sprite data, 715827880 / 8 * 24 is
    // 2147483640, while 8 more pixels give 2147483664. 65536 x 65536 is 2^32, which would wrap to
    // 0 in 32 bits.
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
        EXPECT_EQ(limits(c.mode, info_of(c.width, c.height, c.bit_count)), c.status) << c.name;
    }
    // Mode 4 is left out because its size rule concerns 32 x 32 only. With width 0 there are no
    // pixels, yet the height alone must still be refused.
    for (unsigned mode : {1u, 2u, 3u, 5u}) {
        EXPECT_EQ(limits(mode, info_of(8, kHeightOfInt32Min, 8)), STATUS_TOO_LARGE) << mode;
        EXPECT_EQ(limits(mode, info_of(0, kHeightOfInt32Min, 8)), STATUS_TOO_LARGE) << mode;
    }
}

// The bytes needed are offset + stride * (height - 1) + row_bytes, so the padding of the last row
// may be missing. For the first case that is 118 + 8 + 6 = 132.
TEST(CheckBmpRows, TheLastRowMayEndAtTheFileEndAndNoFurther) {
    struct Case {
        const char* name;
        BmpInfo info;
        std::size_t file_size;
        Status status;
    };
    // An offset of 0xFFFFFFFF plus 8 bytes would wrap to 7 in 32 bits and seem to lie inside a
    // 64-byte file. The same offset passes when the height or width is 0, as nothing is copied. In
    // the last case rows of 2 bytes with stride 4 need 30 + 396 + 2 = 428 bytes, and the file has
    // 427.
    const Case cases[] = {
        {"exact", {118, 12, 2, 4, true}, 118 + 8 + 6, STATUS_OK},
        {"one short", {118, 12, 2, 4, true}, 118 + 8 + 5, STATUS_CANNOT_READ},
        {"8-bit exact", {54, 12, 3, 8, false}, 54 + 36, STATUS_OK},
        {"8-bit one short", {54, 12, 3, 8, false}, 54 + 35, STATUS_CANNOT_READ},
        {"no rows read", {0xFFFFFFFFu, 8, 0, 8, true}, 30, STATUS_OK},
        {"empty rows read", {0xFFFFFFFFu, 0, 9, 8, true}, 30, STATUS_OK},
        {"offset beyond 32 bits of end", {0xFFFFFFFFu, 8, 1, 8, true}, 64, STATUS_CANNOT_READ},
        {"tall picture", {54, 8, kMax / 8, 8, true}, 1 << 20, STATUS_CANNOT_READ},
        // Once checked by extraction itself, now by the plan it follows.
        {"last row one byte short", {30, 12, 2, 4, false}, 30 + 8 + 5, STATUS_CANNOT_READ},
        {"offset past the end", {41, 4, 1, 8, true}, 40, STATUS_CANNOT_READ},
        {"offset near 4 GiB", {0xFFFFFFF0u, 8, 1, 4, true}, 64, STATUS_CANNOT_READ},
        {"stride counts for every row but the last", {30, 4, 100, 4, true}, 30 + 4 * 99 + 1, STATUS_CANNOT_READ},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(c.info, c.file_size), c.status) << c.name;
}

}  // namespace
