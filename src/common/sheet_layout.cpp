/*
 * Works out each side by itself with the same integer arithmetic and accepts the grid only when
 * both hold at least one cell with nothing left over. The layout and both remainders are filled in
 * either way, so a caller can describe a misfit.
 */
#include "common/sheet_layout.h"

namespace {

// Cells along one side, and what is left beside them.
std::uint32_t cells_along(std::int64_t side, std::uint32_t cell, std::uint32_t margin, std::uint32_t spacing,
                          std::int64_t* left) {
    // Signed, so that margins wider than the side give a negative room: a side of 10 with margins
    // of 8 gives -6.
    const std::int64_t room = side - 2 * std::int64_t{margin};
    // Turning away a cell of 0 also keeps the divisor below above 0.
    if (cell == 0 || room < cell) {
        *left = room;
        return 0;
    }
    const std::int64_t step = std::int64_t{cell} + spacing;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: room 34, cell 16
    // and spacing 2 give 36 / 18 = 2 cells and nothing left.
    const std::int64_t count = (room + spacing) / step;
    *left = room - (count * step - spacing);
    return static_cast<std::uint32_t>(count);
}

}  // namespace

bool lay_out_sheet(const SheetGrid& grid, std::int64_t width, std::int64_t height, SheetLayout* layout,
                   std::int64_t* left_x, std::int64_t* left_y) {
    *layout = SheetLayout{};
    layout->cell_width = grid.cell_width;
    layout->cell_height = grid.cell_height;
    layout->margin = grid.margin;
    layout->spacing = grid.spacing;
    layout->columns = cells_along(width, grid.cell_width, grid.margin, grid.spacing, left_x);
    layout->rows = cells_along(height, grid.cell_height, grid.margin, grid.spacing, left_y);
    return layout->columns > 0 && layout->rows > 0 && *left_x == 0 && *left_y == 0;
}
