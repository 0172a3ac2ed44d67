#include "common/sheet_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the hints of a grid that does not fit would offer: "-" where none
// is near.
struct FitCase {
    std::int64_t width, height;
    SheetGrid grid;
    Mode mode;
    std::string margin, spacing, cell;
};

std::string found(bool ok, std::uint32_t value) { return ok ? std::to_string(value) : "-"; }

TEST(SheetLayout, TheNearestGridThatFitsChangesOneThing) {
    const FitCase cases[] = {
        // Cells taller than the picture: only a smaller cell fits (8 and 24
        // are as near to 16 across; the smaller wins).
        {24, 8, {16, 16, 0, 0}, Mode::psp_sprite, "-", "-", "8x8"},
        // A margin of one cell too many: none at all fits.
        {24, 8, {8, 8, 1, 0}, Mode::psp_sprite, "0", "-", "-"},
        {24, 8, {8, 8, 0, 1}, Mode::psp_sprite, "-", "0", "-"},
        // A margin of 2 fills 36 x 20 with 2 x 1 cells; a sprite's cell must
        // be a multiple of 8 wide, a 2-bit .pgd's of 4.
        {36, 20, {16, 16, 0, 0}, Mode::psp_sprite, "2", "-", "-"},
        {36, 20, {16, 16, 0, 0}, Mode::pgd_2bit, "2", "-", "12x20"},
        // Three cells of 8 with spacing 4 fill 32 across, one fills 8 down.
        {32, 8, {8, 8, 0, 3}, Mode::psp_sprite, "-", "4", "-"},
        // An icon is 32 x 32, whatever would fill the picture.
        {24, 8, {32, 32, 0, 0}, Mode::pid_icon, "-", "-", "-"},
        // A margin far from the one asked for is no hint.
        {64, 8, {8, 8, 20, 0}, Mode::psp_sprite, "-", "-", "-"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " cells " +
                     std::to_string(c.grid.cell_width) + "x" + std::to_string(c.grid.cell_height));
        std::uint32_t value = 0;
        const bool margin = nearest_fitting_margin(c.grid, c.width, c.height, &value);
        EXPECT_EQ(found(margin, value), c.margin);
        const bool spacing = nearest_fitting_spacing(c.grid, c.width, c.height, &value);
        EXPECT_EQ(found(spacing, value), c.spacing);
        std::uint32_t height = 0;
        const bool cell = nearest_fitting_cell(c.grid, c.mode, c.width, c.height, &value, &height);
        EXPECT_EQ(cell ? std::to_string(value) + "x" + std::to_string(height) : "-", c.cell);
        // Whatever is offered does fill the picture.
        SheetLayout layout;
        std::int64_t left_x = 0;
        std::int64_t left_y = 0;
        if (cell) {
            SheetGrid offered = c.grid;
            offered.cell_width = value;
            offered.cell_height = height;
            EXPECT_TRUE(lay_out_sheet(offered, c.width, c.height, &layout, &left_x, &left_y));
        }
    }
}

// More cells than are cut from one picture is no grid to offer.
TEST(SheetLayout, NoGridPastTheCellLimitIsOffered) {
    std::uint32_t value = 0;
    std::uint32_t height = 0;
    // 4 x 1 cells would fill 1,024 x 257, but are 65,792 of them; 4 x 2
    // cells fill 1,024 x 256.
    EXPECT_FALSE(nearest_fitting_cell(SheetGrid{4, 2, 0, 0}, Mode::pgd_2bit, 1024, 257, &value, &height));
    EXPECT_TRUE(nearest_fitting_cell(SheetGrid{4, 2, 0, 0}, Mode::pgd_2bit, 1024, 256, &value, &height));
    EXPECT_EQ(height, 2u);
}

}  // namespace
