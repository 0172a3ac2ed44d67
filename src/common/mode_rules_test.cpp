/*
 * Pins the size formula of each mode, the width and icon rules, and the limits a plan must pass.
 * Modes are written as the numbers 1 to 5 and cast, so one table can cover them all. The cases sit
 * on the edges: empty pictures, widths that need rounding, and sides just inside and just past a
 * limit.
 */
#include "common/mode_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The cast also makes values outside the enumeration, which the tests of STATUS_BAD_OPTION need.
Mode mode_of(unsigned mode) { return static_cast<Mode>(mode); }

TEST(ModeDataSize, PerModeFormula) {
    struct Case {
        unsigned mode;
        std::int32_t width;
        std::int32_t height;
        std::int32_t size;
    };
    // The mask rows {3, 12, ...} and {3, 20, ...} have widths that end in half a mask byte: 20 x 1
    // is 3 mask bytes plus 5 of pixels, 8.
    const Case cases[] = {
        {1, 8, 1, 1},      {2, 8, 1, 2},      {3, 8, 2, 6},     {3, 12, 2, 10},     {3, 16, 16, 96},
        {4, 32, 32, 256},  {5, 16, 16, 96},   {5, 8, 8, 24},    {1, 0, 7, 0},       {2, 4, 0, 0},
        {3, 0, 9, 0},      {5, 0, 8, 0},      {5, 16, 0, 0},    {2, 64, 64, 1024},  {1, 16, 2, 4},
        {3, 4, 3, 6},      {3, 20, 1, 8},
        // Sprites hold whole tile rows: heights round up to 8.
        {5, 8, 1, 24},     {5, 8, 7, 24},     {5, 8, 9, 48},    {5, 16, 17, 144},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mode_data_size(mode_of(c.mode), c.width, c.height), c.size)
            << "mode " << c.mode << ", " << c.width << " x " << c.height;
    }
    // kMax rows round up to 2^31, at 3 bytes a row for one tile of width: a result that 32 bits
    // cannot hold.
    EXPECT_EQ(mode_data_size_wide(Mode::psp_sprite, 8, kMax), 3LL * (1LL << 31));
    // kMax - 3 is a multiple of 4, so the division is exact; the braces widen it before the
    // multiplication, which would overflow an int.
    EXPECT_EQ(mode_data_size_wide(Mode::pgd_2bit, kMax - 3, kMax), (std::int64_t{kMax - 3} * kMax) / 4);
}

// The rules see only width and height, so that every reader shares them.
TEST(ModeRules, DimensionsWhateverTheFileFormat) {
    struct Case {
        std::int64_t width;
        std::int64_t height;
        Status by_mode[5];  // modes 1 to 5
    };
    // The height of 2^31 passes here for every mode but the icon, because this check leaves size
    // limits to plan_mode.
    const Case cases[] = {
        {8, 1, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {4, 1, {Status::bad_width_1bit, Status::ok, Status::ok, Status::not_icon_size, Status::bad_width_2bit}},
        {30, 32, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
        {32, 32, {Status::ok, Status::ok, Status::ok, Status::ok, Status::ok}},
        {32, std::int64_t{1} << 31, {Status::ok, Status::ok, Status::ok, Status::not_icon_size, Status::ok}},
        {-8, 8, {Status::bad_width_1bit, Status::bad_width_2bit, Status::bad_width_2bit, Status::not_icon_size, Status::bad_width_2bit}},
    };
    for (const Case& c : cases) {
        for (unsigned mode = 1; mode <= 5; ++mode) {
            EXPECT_EQ(check_mode_dimensions(mode_of(mode), c.width, c.height), c.by_mode[mode - 1])
                << c.width << " x " << c.height << ", mode " << mode;
        }
    }
    EXPECT_EQ(check_mode_dimensions(mode_of(0), 32, 32), STATUS_BAD_OPTION);
    EXPECT_EQ(check_mode_dimensions(mode_of(6), 32, 32), STATUS_BAD_OPTION);
}

TEST(ModeRules, PlanHoldsTheSizesWithinTheLimits) {
    ModePlan plan{};
    // ASSERT rather than EXPECT, since the lines below read the plan, which is filled only on
    // success.
    ASSERT_EQ(plan_mode(Mode::pgd_2bit_mask, 12, 2, &plan), STATUS_OK);
    EXPECT_EQ(plan.width, 12);
    EXPECT_EQ(plan.height, 2);
    EXPECT_EQ(plan.data_size, 10u);
    // A .pgd side has 16 bits; the other files have no such field.
    EXPECT_EQ(plan_mode(Mode::pgd_1bit, 8, 65535, &plan), STATUS_OK);
    EXPECT_EQ(plan_mode(Mode::pgd_1bit, 8, 65536, &plan), STATUS_TOO_LARGE);
    EXPECT_EQ(plan_mode(Mode::psp_sprite, 8, 65536, &plan), STATUS_OK);
    // The side itself is allowed; the data, 3 * 2^31 bytes, is what goes past the limit.
    EXPECT_EQ(plan_mode(Mode::psp_sprite, 8, kMax, &plan), STATUS_TOO_LARGE);
    // With the other side 0 the data is 0 bytes, so only the test of the sides can refuse these
    // two.
    EXPECT_EQ(plan_mode(Mode::psp_sprite, 0, std::int64_t{1} << 31, &plan), STATUS_TOO_LARGE);
    EXPECT_EQ(plan_mode(Mode::psp_sprite, std::int64_t{1} << 31, 0, &plan), STATUS_TOO_LARGE);
    EXPECT_EQ(plan_mode(Mode::pid_icon, 32, 32, &plan), STATUS_OK);
    EXPECT_EQ(plan.data_size, 256u);
}

}  // namespace
