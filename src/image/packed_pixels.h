// One pixel of a packed buffer of 1, 2, 4 or 8 bits per pixel, the first
// pixel of a byte in its most significant bits. The encoders touch pixels
// only through these, so they stay inline: with a constant depth at the call
// site the compiler folds the depth tests away.
//
// Indices are 64-bit: a picture whose byte sizes fit 32 bits can still have
// more than 2^31 pixels (or bits) in it. No bounds are checked; the caller
// guarantees that the pixel's byte lies inside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>

inline bool packed_depth_supported(std::int32_t depth) {
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
}

// The pixel's value, or 0 for an unsupported depth.
inline std::uint8_t get_pixel(const unsigned char* buffer, std::int32_t depth, std::int64_t index) {
    if (depth == 8) return buffer[index];
    if (!packed_depth_supported(depth)) return 0;
    const std::uint64_t bit = static_cast<std::uint64_t>(depth) * static_cast<std::uint64_t>(index);
    const unsigned shift = 8u - static_cast<unsigned>(bit % 8) - static_cast<unsigned>(depth);
    const unsigned mask = 0xFFu >> (8 - depth);
    return static_cast<std::uint8_t>((buffer[bit / 8] >> shift) & mask);
}

// Stores the bits of value under the depth's mask; false, with nothing
// written, for an unsupported depth.
inline bool set_pixel(unsigned char* buffer, std::int32_t depth, std::int64_t index, unsigned value) {
    if (depth == 8) {
        buffer[index] = static_cast<unsigned char>(value);
        return true;
    }
    if (!packed_depth_supported(depth)) return false;
    const std::uint64_t bit = static_cast<std::uint64_t>(depth) * static_cast<std::uint64_t>(index);
    const unsigned shift = 8u - static_cast<unsigned>(bit % 8) - static_cast<unsigned>(depth);
    const unsigned mask = 0xFFu >> (8 - depth);
    unsigned char& byte = buffer[bit / 8];
    byte = static_cast<unsigned char>((byte & ~(mask << shift)) | ((value & mask) << shift));
    return true;
}

// Of eight indices of one byte each in a word: 1 in each byte that is 4 or
// more (no grey level), 0 in the others. The encoder and the warnings'
// count both judge eight pixels at a time by it.
inline std::uint64_t bytes_past_grey(std::uint64_t word) {
    std::uint64_t t = word & 0xFCFCFCFCFCFCFCFCu;
    t = (t | (t >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    t = (t | (t >> 2)) & 0x0303030303030303u;
    return (t | (t >> 1)) & 0x0101010101010101u;
}
