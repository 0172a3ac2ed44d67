/*
 * Works out the grid of a sprite sheet from a picture's size, and looks for a nearby grid when the
 * one asked for leaves pixels over. lay_out_sheet measures each side on its own through
 * cells_along. The nearest_fitting functions each hand nearest a test built on fills, which checks
 * one side, and within_cell_limit, which lays the changed grid out in full. No state is kept
 * between calls.
 */
#include "common/sheet_layout.h"

#include <initializer_list>
#include <limits>

#include "common/mode_rules.h"

namespace {

// Cells along one side, and what is left beside them.
std::uint32_t cells_along(std::int64_t side, std::uint32_t cell, std::uint32_t margin, std::uint32_t spacing,
                          std::int64_t* left) {
    // Widened to 64 bits before doubling, so a large margin cannot wrap; margins wider than the
    // side give a negative room (side 8, margin 20: -32).
    const std::int64_t room = side - 2 * std::int64_t{margin};
    // Also keeps a zero cell with zero spacing from making step 0 in the division below.
    if (cell == 0 || room < cell) {
        *left = room;
        return 0;
    }
    const std::int64_t step = std::int64_t{cell} + spacing;
    // Each cell but the last is followed by a gap, so one spacing is lent to the last: side 32,
    // cell 8, spacing 4 gives 36 / 12 = 3 cells and 32 - (36 - 4) = 0 left.
    const std::int64_t count = (room + spacing) / step;
    *left = room - (count * step - spacing);
    return static_cast<std::uint32_t>(count);
}

constexpr std::int64_t kMost = std::numeric_limits<std::uint32_t>::max();

// Whole cells fill the side exactly.
bool fills(std::int64_t side, std::int64_t cell, std::int64_t margin, std::int64_t spacing) {
    // room >= cell is needed beside the remainder: a room of 0 with no spacing leaves remainder 0
    // yet holds no cell. cell > 0 comes first, so the divisor is never 0.
    const std::int64_t room = side - 2 * margin;
    return cell > 0 && room >= cell && (room + spacing) % (cell + spacing) == 0;
}

bool within_cell_limit(const SheetGrid& grid, std::int64_t width, std::int64_t height) {
    SheetLayout layout;
    std::int64_t left_x = 0;
    std::int64_t left_y = 0;
    return lay_out_sheet(grid, width, height, &layout, &left_x, &left_y) && sheet_cells(layout) <= LIMITS.sheet_cells;
}

// The value nearest to given, less than reach away and in 0 to most, that
// fits; the smaller of two as near.
template <class Fits>
bool nearest(std::int64_t given, std::int64_t reach, std::int64_t most, Fits fits, std::uint32_t* found) {
    // reach is exclusive. Given 16 and reach 9 the order is 16, 15, 17, and so on to 8 and 24;
    // trying the lower value first is what settles a tie.
    for (std::int64_t away = 0; away < reach; ++away) {
        for (const std::int64_t value : {given - away, given + away}) {
            // The range is tested before fits, because the tests cast the value to 32 bits and a
            // negative one would wrap.
            if (value < 0 || value > most || !fits(value)) continue;
            *found = static_cast<std::uint32_t>(value);
            return true;
        }
    }
    return false;
}

std::int64_t longer_side(const SheetGrid& grid) {
    return grid.cell_width > grid.cell_height ? grid.cell_width : grid.cell_height;
}

}  // namespace

bool nearest_fitting_margin(const SheetGrid& grid, std::int64_t width, std::int64_t height, std::uint32_t* margin) {
    // One margin serves both sides, so the same m must fill both: 36 x 20 with 16 x 16 cells takes
    // 2, leaving 32 and 16.
    const auto fits = [&](std::int64_t m) {
        SheetGrid tried = grid;
        tried.margin = static_cast<std::uint32_t>(m);
        return fills(width, grid.cell_width, m, grid.spacing) && fills(height, grid.cell_height, m, grid.spacing) &&
               within_cell_limit(tried, width, height);
    };
    return nearest(grid.margin, longer_side(grid), kMost, fits, margin);
}

bool nearest_fitting_spacing(const SheetGrid& grid, std::int64_t width, std::int64_t height,
                             std::uint32_t* spacing) {
    // The spacing must suit both sides, though a side of one cell takes any spacing.
    const auto fits = [&](std::int64_t s) {
        SheetGrid tried = grid;
        tried.spacing = static_cast<std::uint32_t>(s);
        return fills(width, grid.cell_width, grid.margin, s) && fills(height, grid.cell_height, grid.margin, s) &&
               within_cell_limit(tried, width, height);
    };
    return nearest(grid.spacing, longer_side(grid), kMost, fits, spacing);
}

bool nearest_fitting_cell(const SheetGrid& grid, Mode mode, std::int64_t width, std::int64_t height,
                          std::uint32_t* cell_width, std::uint32_t* cell_height) {
    // The sides are found one by one, as each fills its own side; the mode
    // rules the width (an icon both), so the width is tried with a height
    // that fits.
    std::uint32_t found_height = 0;
    const auto height_fits = [&](std::int64_t h) { return fills(height, h, grid.margin, grid.spacing); };
    // Half the side plus one, as reach is exclusive: 16 may become 8 or 24. Only this nearest
    // height is used; the width search does not return to try another.
    if (!nearest(grid.cell_height, grid.cell_height / 2 + 1, kMost, height_fits, &found_height)) return false;
    const auto width_fits = [&](std::int64_t w) {
        SheetGrid tried = grid;
        tried.cell_width = static_cast<std::uint32_t>(w);
        tried.cell_height = found_height;
        // For 36 across and 16 asked in 2-bit mode, 18 divides the side and is nearer, but the
        // mode refuses it, so 12 is found.
        return fills(width, w, grid.margin, grid.spacing) && check_mode_dimensions(mode, w, found_height) == STATUS_OK &&
               within_cell_limit(tried, width, height);
    };
    std::uint32_t found_width = 0;
    if (!nearest(grid.cell_width, grid.cell_width / 2 + 1, kMost, width_fits, &found_width)) return false;
    *cell_width = found_width;
    *cell_height = found_height;
    return true;
}

bool lay_out_sheet(const SheetGrid& grid, std::int64_t width, std::int64_t height, SheetLayout* layout,
                   std::int64_t* left_x, std::int64_t* left_y) {
    *layout = SheetLayout{};
    layout->cell_width = grid.cell_width;
    layout->cell_height = grid.cell_height;
    layout->margin = grid.margin;
    layout->spacing = grid.spacing;
    layout->columns = cells_along(width, grid.cell_width, grid.margin, grid.spacing, left_x);
    layout->rows = cells_along(height, grid.cell_height, grid.margin, grid.spacing, left_y);
    // The counts are tested as well as the remainders: side 16 with margin 8 has nothing left
    // over, but no cell either.
    return layout->columns > 0 && layout->rows > 0 && *left_x == 0 && *left_y == 0;
}
