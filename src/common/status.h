// The statuses every stage returns and both programs end with. Includes
// nothing of ours, so any stage may include it.
#pragma once

#include <cstdint>

using Status = std::int32_t;

inline constexpr Status STATUS_OK = 0;
inline constexpr Status STATUS_NO_INPUT = 1;
inline constexpr Status STATUS_BAD_OPTION = 2;
// 3 is not assigned.
inline constexpr Status STATUS_TOO_MANY_NAMES = 4;
inline constexpr Status STATUS_WILDCARD_WITH_OUTPUT = 5;
inline constexpr Status STATUS_NO_MATCH = 6;
inline constexpr Status STATUS_BAD_WIDTH_1BIT = 7;
inline constexpr Status STATUS_BAD_WIDTH_2BIT = 8;
inline constexpr Status STATUS_NOT_ICON_SIZE = 9;
inline constexpr Status STATUS_BAD_DEPTH = 10;
inline constexpr Status STATUS_NO_MEMORY = 11;
inline constexpr Status STATUS_CANNOT_READ = 12;
inline constexpr Status STATUS_CANNOT_CREATE = 13;
inline constexpr Status STATUS_CANNOT_WRITE = 14;
inline constexpr Status STATUS_TOO_LARGE = 15;
