// What a conversion hands the writers: the output file's bytes and the plan
// they were made by (mode, width, height, the data's size), so that a
// writer may say more of them than the bytes do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/mode_rules.h"

struct ConvertedImage {
    // The whole output file: the .pgd header and the data, or the data
    // alone; for a sheet every frame's file, one after the other.
    Buffer bytes;
    ModePlan plan;                 // of one frame
    std::size_t header_bytes = 0;  // in front of the data: 20 for a .pgd, 0 for an icon or a sprite
    // A sprite sheet (--sheet): its cells are the frames, numbered by their
    // place, left to right and top to bottom.
    bool sheet = false;
    std::uint32_t frame_count = 1;
    std::uint32_t columns = 1;
    // One byte a frame: 0 for a frame --skip-empty leaves out; empty when
    // every frame is kept.
    Buffer kept;
};

inline std::size_t frame_bytes(const ConvertedImage& image) { return image.header_bytes + image.plan.data_size; }

inline const unsigned char* frame_of(const ConvertedImage& image, std::uint32_t frame) {
    return image.bytes.bytes() + frame * frame_bytes(image);
}

inline bool frame_kept(const ConvertedImage& image, std::uint32_t frame) {
    return image.kept.size() == 0 || image.kept.bytes()[frame] != 0;
}
