// The picture an input reader produces and the encoders consume: palette
// indices, top row first, rows without padding, the left pixel of a byte in
// its high bits. Whatever the file format, the index picture is the same.
#pragma once

#include <cstdint>

#include "common/buffer.h"

struct IndexPicture {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;  // 4 or 8 bits an index
    Buffer pixels;
    // The colours of palette entries 0 to 3 as the file gave them, for the
    // warnings about their order: the first palette_count are known (0 for a
    // file without a palette).
    std::int32_t palette_count = 0;
    std::uint8_t palette[4][3] = {};  // red, green, blue
};
