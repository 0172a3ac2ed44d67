/*
 * Builds one picture out of frames of equal size. open_sheet fixes the layout from the first frame
 * and fills the canvas with transparent pixels, place_frame copies a frame into its cell, and
 * close_sheet counts the transparent pixels and hands the picture over. The calls have to come in
 * that order, and the canvas carries the picture, shape and grid between them.
 */
#include "view/sheet_canvas.h"

#include <cstring>
#include <utility>

#include "common/limits.h"
#include "common/grey_levels.h"
#include "view/view_status.h"

namespace {

// margin + n cells of `side` with spacing between them + margin; the grid's
// values are at most 2^31 - 1 each and n at most 2^31, so that nothing here
// passes 2^63.
std::int64_t sheet_side(std::int64_t n, std::int64_t side, const FrameGrid& grid) {
    // Three cells of 16 with spacing 2 and margin 1 make 2 + 48 + 4 = 54.
    return 2 * grid.margin + n * side + (n - 1) * grid.spacing;
}

}  // namespace

// Spacing does not matter, as one cell has no neighbour. Two or more columns do, because they
// widen the sheet with empty cells.
bool grid_keeps_picture(const FrameGrid& grid, std::int64_t cells) {
    return cells == 1 && grid.margin == 0 && grid.columns <= 1;
}

Status open_sheet(const Picture& first, std::int64_t cells, const FrameGrid& grid, SheetCanvas* canvas,
                  Diagnosis* diagnosis) {
    *canvas = SheetCanvas{};
    // Without columns the cells are the divisor below, so there has to be at least one.
    const std::int64_t columns = grid.columns > 0 ? grid.columns : cells;
    // Rounds up: 7 cells in 3 columns take 9 / 3 = 3 rows.
    const std::int64_t rows = (cells + columns - 1) / columns;
    // Comes before sheet_side, whose products stay in range only for bounded counts.
    if (columns > LIMITS.count || rows > LIMITS.count) {
        diagnose(diagnosis, Fact::side_too_large, columns, rows, LIMITS.count);
        return STATUS_TOO_LARGE;
    }
    const std::int64_t width = sheet_side(columns, first.width, grid);
    const std::int64_t height = sheet_side(rows, first.height, grid);
    if (width > LIMITS.count || height > LIMITS.count) {
        diagnose(diagnosis, Fact::side_too_large, width, height, LIMITS.count);
        return STATUS_TOO_LARGE;
    }
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > LIMITS.canvas_pixels) {
        diagnose(diagnosis, Fact::sheet_too_large, width, height, static_cast<std::int64_t>(pixels),
                 static_cast<std::int64_t>(LIMITS.canvas_pixels));
        return STATUS_TOO_LARGE;
    }
    Picture& sheet = canvas->picture;
    sheet = Picture{first.format, first.from_source, static_cast<std::int32_t>(width),
                    static_cast<std::int32_t>(height), 0, Buffer{}};
    // Where size_t is narrower than 64 bits, the cast would cut the count short and obtain too
    // small a buffer.
    const Status status = pixels > SIZE_MAX ? STATUS_NO_MEMORY
                                            : buffer_obtain(static_cast<std::size_t>(pixels), &sheet.pixels);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(pixels));
        return status;
    }
    // Margins, gaps and cells that get no frame are never written again, so they keep this value.
    if (pixels > 0) std::memset(sheet.pixels.bytes(), LEVEL_TRANSPARENT, static_cast<std::size_t>(pixels));
    canvas->shape = SheetShape{0, cells, columns, first.width, first.height};
    canvas->grid = grid;
    return STATUS_OK;
}

// With 3 columns, frames of 16 by 8, spacing 2 and margin 1, cell 5 is column 2 of row 1: x = 1 +
// 2 * 18 = 37, y = 1 + 1 * 10 = 11.
void cell_place(const SheetCanvas& canvas, std::int64_t cell, std::int64_t* x, std::int64_t* y) {
    const SheetShape& shape = canvas.shape;
    *x = canvas.grid.margin + (cell % shape.columns) * (shape.frame_width + canvas.grid.spacing);
    *y = canvas.grid.margin + (cell / shape.columns) * (shape.frame_height + canvas.grid.spacing);
}

// The cell has to be below the shape's cells, since the place of the copy follows from it alone. A
// frame that differs is refused before any pixel is written.
Status place_frame(SheetCanvas* canvas, const Picture& frame, std::int64_t cell, Diagnosis* diagnosis) {
    SheetShape& shape = canvas->shape;
    Picture& sheet = canvas->picture;
    if (frame.format != sheet.format || frame.width != shape.frame_width || frame.height != shape.frame_height) {
        diagnose(diagnosis, Fact::frames_differ, frame.width, frame.height, 0, static_cast<std::int64_t>(frame.format));
        // Values 4, 5 and 7 describe the sheet as 0, 1 and 3 describe the frame.
        diagnosis_set_value(diagnosis, 4, shape.frame_width);
        diagnosis_set_value(diagnosis, 5, shape.frame_height);
        diagnosis_set_value(diagnosis, 7, static_cast<std::int64_t>(sheet.format));
        return STATUS_NOT_ONE_SHEET;
    }
    std::int64_t x = 0;
    std::int64_t y = 0;
    cell_place(*canvas, cell, &x, &y);
    const auto row_bytes = static_cast<std::size_t>(frame.width);
    for (std::int64_t row = 0; row < frame.height; ++row) {
        std::memcpy(sheet.pixels.bytes() + (y + row) * sheet.width + x, frame.pixels.bytes() + row * frame.width,
                    row_bytes);
    }
    // One frame from another kind of file is enough to clear this for the whole sheet.
    sheet.from_source = sheet.from_source && frame.from_source;
    ++shape.frames;
    return STATUS_OK;
}

void close_sheet(SheetCanvas* canvas, Picture* out, SheetShape* shape) {
    Picture& sheet = canvas->picture;
    const std::size_t pixels = sheet.pixels.size();
    const unsigned char* at = sheet.pixels.bytes();
    std::int64_t transparent = 0;
    // Counted over the finished sheet, so margins, gaps and empty cells are included. The count
    // has to be stored before the picture is moved out; afterwards the canvas is empty and needs
    // open_sheet again.
    for (std::size_t i = 0; i < pixels; ++i) transparent += at[i] >= LEVEL_TRANSPARENT ? 1 : 0;
    sheet.transparent = transparent;
    *out = std::move(sheet);
    *shape = canvas->shape;
    *canvas = SheetCanvas{};
}
