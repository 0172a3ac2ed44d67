// What an animation holds beyond its frames' pixels: how long each frame
// is shown, the named runs of frames an editor keeps (Aseprite's tags) and
// how often it loops, carried from the reader to the C header and the page.
#pragma once

#include <cstdint>

#include "common/growing_array.h"
#include "common/name_field.h"

// The values are Aseprite's own, which the header's defines give as they are.
enum class TagDirection : std::uint8_t { forward = 0, reverse = 1, ping_pong = 2, ping_pong_reverse = 3 };

struct AnimationTag {
    std::uint32_t first = 0;  // frame numbers of the file, from 0, first <= last
    std::uint32_t last = 0;
    TagDirection direction = TagDirection::forward;
    std::uint32_t repeat = 0;  // 0 where the file gives none
    char name[NAME_FIELD] = {};  // as stored (UTF-8), zero-terminated
};

// No loop count given: the file is shown once.
inline constexpr std::int32_t NO_LOOP_COUNT = -1;

struct AnimationFacts {
    bool animated = false;  // a file of several frames: the rest says more of them
    GrowingArray<std::uint32_t> durations_ms;  // each frame of the file's, in order
    GrowingArray<AnimationTag> tags;
    std::int32_t loop_count = NO_LOOP_COUNT;  // 0: for ever
};
