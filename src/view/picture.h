// A decoded grix output file: one byte per pixel, top row first, holding the
// grey level LEVEL_WHITE (0) to LEVEL_BLACK (3) or LEVEL_TRANSPARENT
// (common/grey_levels.h).
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/grey_levels.h"

struct Picture {
    Mode format;       // the mode that writes such a file
    bool from_source;  // read from the C text that grix writes
    std::int32_t width;
    std::int32_t height;
    std::int64_t transparent;  // pixels that hold LEVEL_TRANSPARENT
    Buffer pixels;             // width * height bytes
};
