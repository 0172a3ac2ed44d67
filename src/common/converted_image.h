// What a conversion hands the writers: the output file's bytes, the plan
// they were made by (mode, width, height, the data's size) and the sheet's
// cells as the conversion laid them out, so that a writer may say more of
// them than the bytes do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/animation.h"
#include "common/buffer.h"
#include "common/mode_rules.h"
#include "common/sheet_layout.h"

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
    SheetLayout cells{1, 1, 0, 0, 0, 0};  // one cell of the whole picture, for no sheet
    std::uint32_t width = 0;              // of the whole picture the frames were cut from
    std::uint32_t height = 0;
    // One byte a frame: 0 for a frame --skip-empty leaves out; empty when
    // every frame is kept.
    Buffer kept;
    // An animation's frames (sheet is true, its cells a strip of them): how
    // long each is shown, its tags and loops.
    AnimationFacts animation;
};

inline std::size_t frame_bytes(const ConvertedImage& image) { return image.header_bytes + image.plan.data_size; }

inline const unsigned char* frame_of(const ConvertedImage& image, std::uint32_t frame) {
    return image.bytes.bytes() + frame * frame_bytes(image);
}

inline bool frame_kept(const ConvertedImage& image, std::uint32_t frame) {
    return image.kept.size() == 0 || image.kept.bytes()[frame] != 0;
}

// The first frame --skip-empty kept, or frame_count when it kept none.
inline std::uint32_t first_kept_frame(const ConvertedImage& image) {
    std::uint32_t frame = 0;
    while (frame < image.frame_count && !frame_kept(image, frame)) ++frame;
    return frame;
}

inline std::uint32_t kept_frame_count(const ConvertedImage& image) {
    std::uint32_t kept = 0;
    for (std::uint32_t frame = 0; frame < image.frame_count; ++frame) kept += frame_kept(image, frame) ? 1 : 0;
    return kept;
}
