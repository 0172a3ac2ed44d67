// The largest count the conversion works with: sizes, sides and the files'
// 32-bit fields all stay within a signed 32-bit count. Includes nothing of
// ours.
#pragma once

#include <cstdint>
#include <limits>

inline constexpr std::int64_t MAX_COUNT = std::numeric_limits<std::int32_t>::max();
