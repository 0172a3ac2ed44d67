// What a conversion hands the writers: the output file's bytes and the plan
// they were made by (mode, width, height, the data's size), so that a
// writer may say more of them than the bytes do.
#pragma once

#include <cstddef>

#include "common/buffer.h"
#include "common/mode_rules.h"

struct ConvertedImage {
    Buffer bytes;  // the whole output file: the .pgd header and the data, or the data alone
    ModePlan plan;
    std::size_t header_bytes = 0;  // in front of the data: 20 for a .pgd, 0 for an icon or a sprite
};
