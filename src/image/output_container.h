// The complete bytes of an output file: a .pgd header in front of the pixel
// data, or the data alone for an icon or a sprite.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/records.h"

inline constexpr std::int32_t PGD_HEADER_BYTES = 20;

// The 20 header bytes of a .pgd file, fields little-endian: "PMBP", file
// size, bits per pixel, mask flag, width, height, 2 reserved, data size.
struct PgdHeader {
    unsigned char bytes[PGD_HEADER_BYTES];
};

// For modes 1 to 3; width and height keep their low 16 bits.
PgdHeader make_pgd_header(unsigned mode, std::int32_t data_size, std::int32_t width, std::int32_t height);

// Takes over *data (data_size bytes) and releases it in every case. On
// STATUS_OK *output holds the file's bytes; on STATUS_NO_MEMORY it is empty.
Status build_container(unsigned mode, Buffer* data, std::int32_t data_size, std::int32_t width,
                       std::int32_t height, Buffer* output);
