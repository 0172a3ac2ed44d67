// How grix-view lays the frames of a sheet out on the one picture it shows,
// and what came of it, for the line under the drawing.
#pragma once

#include <cstdint>

struct FrameGrid {
    std::int64_t columns = 0;  // cells to a row; 0: every cell in one row
    std::int64_t spacing = 0;  // transparent pixels between neighbouring cells
    std::int64_t margin = 0;   // transparent pixels around the cells
};

// The sheet a picture was laid out as; frames is 0 for a file's own picture
// shown as it is.
struct SheetShape {
    std::int64_t frames = 0;   // the frames placed
    std::int64_t cells = 0;    // the cells, those without a frame among them
    std::int64_t columns = 0;  // cells to a row
    std::int32_t frame_width = 0;
    std::int32_t frame_height = 0;
};
