// A decoded grix output file: one byte per pixel, top row first, holding the
// grey value 0 (white) to 3 (black) or PIXEL_TRANSPARENT.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/convert_options.h"

inline constexpr unsigned char PIXEL_TRANSPARENT = 4;

struct Picture {
    Mode format;       // the mode that writes such a file
    bool from_source;  // read from the C text that grix writes
    std::int32_t width;
    std::int32_t height;
    std::int64_t transparent;  // pixels that hold PIXEL_TRANSPARENT
    Buffer pixels;             // width * height bytes
};
