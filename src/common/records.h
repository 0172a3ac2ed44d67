// The records every stage shares: the status codes and the option record.
// Includes nothing of ours, so any stage may include it.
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

// Every name and path lives in a field of this many bytes: 259 and a zero.
inline constexpr int NAME_FIELD = 260;

struct ConvertOptions {
    std::uint8_t mode;           // 1 1-bit pgd, 2 2-bit pgd, 3 2-bit pgd + mask, 4 pid, 5 psp
    std::uint8_t palette_order;  // 0 index 0..3 = white..black, 1 reversed
    std::uint8_t output_form;    // 0 binary, 1 C source decimal, 2 C source hexadecimal
    char input_name[NAME_FIELD];
    char output_name[NAME_FIELD];
};
