// What a picture must be to become a mode's file, whatever file format it
// was read from: the mode's rule for its dimensions, then the limits of the
// sizes the conversion works with. Every size is worked out in 64 bits, so
// no limit can be fooled by an overflow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"

// The width (or, for an icon, width and height) the mode accepts: Status::ok,
// or the mode's dimension status bad_width_1bit, bad_width_2bit or
// not_icon_size; STATUS_BAD_OPTION for a value outside the enumeration. A
// negative width is a width no mode accepts. On failure *diagnosis, when
// given, says what the mode needs.
Status check_mode_dimensions(Mode mode, std::int64_t width, std::int64_t height, Diagnosis* diagnosis = nullptr);

// The sizes of a conversion that passed every limit.
struct ModePlan {
    Mode mode;
    std::int32_t width;
    std::int32_t height;
    std::size_t data_size;  // the mode's pixel data
};

// After check_mode_dimensions: STATUS_TOO_LARGE when a side or the mode's
// data would not fit a signed 32-bit count, or a .pgd side its 16-bit field.
// On STATUS_OK the plan is filled, and its data fits a signed 32-bit count
// with the .pgd header added. How big the reader's own buffers get is the
// reader's to limit. On failure *diagnosis, when given, says which limit.
Status plan_mode(Mode mode, std::int64_t width, std::int64_t height, ModePlan* plan, Diagnosis* diagnosis = nullptr);

// Bytes of the mode's pixel data. Sprites round the height up to whole
// 8-row tiles. Exact for any width and height of 32 bits; 0 for a value
// outside the enumeration.
std::int64_t mode_data_size_wide(Mode mode, std::int64_t width, std::int64_t height);

// The same for a picture that passed plan_mode.
std::int32_t mode_data_size(Mode mode, std::int32_t width, std::int32_t height);
