// The one picture grix-view shows for the frames of a sheet: a grid of
// cells of the frames' size, left to right then top to bottom, with the
// grid's spacing and margin; a cell without a frame, the spacing and the
// margin are transparent. Every frame must be of the first one's kind and
// size.
#pragma once

#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "view/frame_grid.h"
#include "view/picture.h"

struct SheetCanvas {
    Picture picture;  // the sheet, every pixel transparent until a frame is placed
    SheetShape shape;
    FrameGrid grid;
};

// Whether a picture alone in a grid is shown as it is: one cell, no margin.
bool grid_keeps_picture(const FrameGrid& grid, std::int64_t cells);

// A canvas of `cells` cells (at least 1) of frames like `first`. 0; 11; 15
// with Fact::side_too_large when a side would pass 2^31 - 1, or with
// Fact::sheet_too_large past the pixels of the largest picture grix
// converts by default (16384 x 16384).
Status open_sheet(const Picture& first, std::int64_t cells, const FrameGrid& grid, SheetCanvas* canvas,
                  Diagnosis* diagnosis = nullptr);

// Where a cell's top left pixel lies on the sheet.
void cell_place(const SheetCanvas& canvas, std::int64_t cell, std::int64_t* x, std::int64_t* y);

// Copies the frame into the cell (below shape.cells). STATUS_NOT_ONE_SHEET
// with Fact::frames_differ for a frame of another kind or size than the
// first.
Status place_frame(SheetCanvas* canvas, const Picture& frame, std::int64_t cell, Diagnosis* diagnosis = nullptr);

// The sheet, its transparent pixels counted; the canvas is left empty.
void close_sheet(SheetCanvas* canvas, Picture* out, SheetShape* shape);
