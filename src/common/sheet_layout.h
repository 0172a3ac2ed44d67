// The cells of a sprite sheet: how many across and down, and where each
// lies, worked out once from the picture's size and the grid asked for.
#pragma once

#include <cstdint>

#include "common/convert_options.h"
#include "common/limits.h"

struct SheetLayout {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::uint32_t cell_width = 0;
    std::uint32_t cell_height = 0;
    std::uint32_t margin = 0;
    std::uint32_t spacing = 0;
};

// The grid of a picture of width x height: true when margins, cells and
// the spacing between them fill it exactly. Otherwise *left_x and *left_y
// say how many pixels are left over across and down beside the whole cells
// that fit (the whole side when not even one does, less than 0 when the
// margins alone are wider).
bool lay_out_sheet(const SheetGrid& grid, std::int64_t width, std::int64_t height, SheetLayout* layout,
                   std::int64_t* left_x, std::int64_t* left_y);

inline std::uint64_t sheet_cells(const SheetLayout& layout) {
    return std::uint64_t{layout.columns} * layout.rows;
}

// The left column, or top row, of the cell at column (row) n.
inline std::uint64_t cell_start(const SheetLayout& layout, std::uint32_t n, std::uint32_t side) {
    return layout.margin + std::uint64_t{n} * (std::uint64_t{side} + layout.spacing);
}

// The grid nearest the one asked for that fills a picture it does not, with
// one thing changed: the margin, the spacing or the cell's size. Each says
// false when none is near: a margin or spacing that moves by less than the
// cell's longer side, a cell whose sides move by at most half their own
// (a cell the mode can take, in a grid of at most LIMITS.sheet_cells). On a
// tie the smaller wins.
bool nearest_fitting_margin(const SheetGrid& grid, std::int64_t width, std::int64_t height, std::uint32_t* margin);
bool nearest_fitting_spacing(const SheetGrid& grid, std::int64_t width, std::int64_t height, std::uint32_t* spacing);
bool nearest_fitting_cell(const SheetGrid& grid, Mode mode, std::int64_t width, std::int64_t height,
                          std::uint32_t* cell_width, std::uint32_t* cell_height);
