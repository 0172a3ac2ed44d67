// Little-endian fields of the files both programs read and write (BMP, the
// .pgd header). Includes nothing of ours; no bounds are checked.
#pragma once

#include <cstdint>

constexpr std::uint32_t read_u16le(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

constexpr std::uint32_t read_u32le(const unsigned char* p) { return read_u16le(p) | (read_u16le(p + 2) << 16); }

inline void put_u16le(unsigned char* p, std::uint32_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

inline void put_u32le(unsigned char* p, std::uint32_t value) {
    put_u16le(p, value & 0xFFFFu);
    put_u16le(p + 2, value >> 16);
}
