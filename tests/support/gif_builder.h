// GIFs written by giflib's own encoder from a plan of their frames, for the
// tests of the reader and of the conversions.
#pragma once

#include <gif_lib.h>

#include <optional>
#include <vector>

namespace gif_builder {

using Bytes = std::vector<unsigned char>;
using Colours = std::vector<GifColorType>;

struct FramePlan {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Bytes pixels;  // top row first
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
    int delay_cs = 0;
    Colours local;  // empty: the global table
    bool interlaced = false;
    bool control = true;  // written with a graphics control extension
};

struct GifPlan {
    int width = 0;
    int height = 0;
    Colours global;  // empty: none
    std::optional<int> loops;
    std::vector<FramePlan> frames;
};

FramePlan frame_plan(int left, int top, int width, int height, Bytes pixels = {},
                     int transparent = NO_TRANSPARENT_COLOR, int disposal = DISPOSAL_UNSPECIFIED, int delay_cs = 0,
                     Colours local = {});

// The bytes giflib's own encoder writes for the plan.
Bytes encode(const GifPlan& plan);

}  // namespace gif_builder
