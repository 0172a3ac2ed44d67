// The facts of the BMP files grix reads and grix-view writes, written once
// for both. Fields are little-endian; offsets count from the file's start.
#pragma once

#include <cstddef>
#include <cstdint>

// The file header: "BM", the file size, 4 reserved bytes, the pixel offset.
inline constexpr std::size_t BMP_FILE_HEADER_BYTES = 14;
inline constexpr std::size_t BMP_FILE_SIZE_AT = 2;
inline constexpr std::size_t BMP_PIXEL_OFFSET_AT = 10;

// The information header behind it starts with its own size.
inline constexpr std::size_t BMP_INFO_SIZE_AT = 14;

// The 40-byte (Windows) layout; larger ones begin the same way.
inline constexpr std::uint32_t BMP_INFO_HEADER_SIZE = 40;
inline constexpr std::size_t BMP_WIDTH_AT = 18;        // 32 bits, signed
inline constexpr std::size_t BMP_HEIGHT_AT = 22;       // 32 bits, signed: negative for top row first
inline constexpr std::size_t BMP_PLANES_AT = 26;       // 16 bits, 1
inline constexpr std::size_t BMP_BIT_COUNT_AT = 28;    // 16 bits
inline constexpr std::size_t BMP_COMPRESSION_AT = 30;  // 32 bits
inline constexpr std::size_t BMP_IMAGE_SIZE_AT = 34;   // 32 bits
inline constexpr std::size_t BMP_X_DENSITY_AT = 38;    // 32 bits, pixels a metre
inline constexpr std::size_t BMP_Y_DENSITY_AT = 42;
inline constexpr std::size_t BMP_COLOURS_USED_AT = 46;  // 32 bits: palette entries, 0 for all 2^bits

// The palette follows the information header: blue, green, red and a
// reserved byte an entry, or blue, green, red behind the OS/2 header.
inline constexpr std::size_t BMP_PALETTE_ENTRY_BYTES = 4;
inline constexpr std::size_t OS2_PALETTE_ENTRY_BYTES = 3;

// Bit fields: the red, green and blue masks follow a 40-byte information
// header, or are its next fields in the larger ones, which also hold the
// alpha mask (56 bytes and more).
inline constexpr std::size_t BMP_RED_MASK_AT = 54;
inline constexpr std::size_t BMP_GREEN_MASK_AT = 58;
inline constexpr std::size_t BMP_BLUE_MASK_AT = 62;
inline constexpr std::size_t BMP_ALPHA_MASK_AT = 66;
inline constexpr std::uint32_t BMP_ALPHA_MASK_HEADER_SIZE = 56;

// The 12-byte OS/2 layout: 16-bit unsigned sides, the bottom row first.
inline constexpr std::uint32_t OS2_INFO_HEADER_SIZE = 12;
inline constexpr std::size_t OS2_WIDTH_AT = 18;
inline constexpr std::size_t OS2_HEIGHT_AT = 20;
inline constexpr std::size_t OS2_BIT_COUNT_AT = 24;

inline constexpr std::uint32_t BMP_RGB = 0;
inline constexpr std::uint32_t BMP_RLE8 = 1;
inline constexpr std::uint32_t BMP_RLE4 = 2;
inline constexpr std::uint32_t BMP_BITFIELDS = 3;
