// The values of a BMP file's headers that the conversion uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/bmp_format.h"
#include "common/diagnosis.h"
#include "common/status.h"

struct BmpInfo {
    std::uint32_t pixel_offset;  // file offset of the first stored row
    std::int32_t width;
    // The absolute value of biHeight. 64 bits, since that of INT32_MIN has
    // no int32; the limits refuse such a picture like any other too tall.
    std::int64_t height;
    std::uint16_t bit_count;
    bool bottom_up;
    // biCompression: 0 for uncompressed rows, 1 RLE8, 2 RLE4; 0 when the
    // information header is shorter than 40 bytes and so has no such field.
    std::uint32_t compression = 0;
    // Where the palette starts, the bytes of one entry and how many entries
    // the header declares (2^bit_count where it says 0).
    std::uint64_t palette_offset = 0;
    std::uint32_t palette_entry_bytes = 0;
    std::uint64_t palette_entries = 0;
};

// Bytes of the BMP headers that read_bmp_info looks at: offsets 0 to 29,
// or 0 to 25 behind the 12-byte OS/2 information header.
inline constexpr std::size_t BMP_HEADER_BYTES = 30;
inline constexpr std::size_t OS2_HEADER_BYTES = 26;

// Takes the header values. STATUS_CANNOT_READ when the file is too short to
// hold them, or to hold an information header of 40 bytes or more that it
// declares. A 12-byte (OS/2) information header has 16-bit width and height
// and always stores the bottom row first; every other size is taken in the
// 40-byte layout, whose compression field is read only when present. On
// failure *diagnosis, when given, says what is missing.
Status read_bmp_info(std::span<const unsigned char> file, BmpInfo* info, Diagnosis* diagnosis = nullptr);

// The colours of palette entries 0 to 3 that lie inside the file: red,
// green, blue each; returns how many (0 to 4).
std::int32_t read_bmp_palette_head(std::span<const unsigned char> file, const BmpInfo& info,
                                   std::uint8_t colours[4][3]);
