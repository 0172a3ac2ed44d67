// The frames of an animation's file (GIF, Aseprite) as grix's own reader
// composites them, so that the page shows the original beside the result
// and plays both at the file's timing: a browser draws no Aseprite file,
// and a GIF it animates on its own clock, which no pause reaches.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/growing_array.h"
#include "common/status.h"
#include "input/picture_format.h"
#include "web/json_text.h"

struct OriginalFrames {
    PictureFileFormat format = PictureFileFormat::unknown;
    // One frame's size as the file gives it, and how many frames it holds;
    // count 0 for a file of a format that holds no animation.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t count = 0;
    // Every step-th pixel of every step-th row is kept, so that a long
    // animation of large frames costs the page at most the budget.
    std::uint32_t step = 1;
    // Each frame's milliseconds as the reader hands them over: a GIF's
    // hundredths times ten, 0 where the file gives 0.
    GrowingArray<std::uint32_t> durations_ms;
    // The frames one after the other, each sampled_width() x
    // sampled_height() pixels of R, G, B, A.
    Buffer rgba;

    std::uint32_t sampled_width() const { return (width + step - 1) / step; }
    std::uint32_t sampled_height() const { return (height + step - 1) / step; }
};

// Reads the file at path: Status::ok with count 0 when it is of another
// format (its own reader's conversion says what is wrong with it), else
// every frame at most budget_pixels in all; the reader's status when it
// cannot be read, Status::no_memory when the frames cannot be held.
Status read_original_frames(const char* path, std::uint64_t budget_pixels, OriginalFrames* frames);

// {"format":"gif"|"aseprite","width":..,"height":..,"frames":..,"step":..,
// "durations":[ms, ...]}, or null for count 0.
void write_original_frames_json(JsonText* json, const OriginalFrames& frames);
