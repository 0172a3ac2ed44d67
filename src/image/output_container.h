// The complete bytes of an output file: a .pgd header in front of the pixel
// data, or the data alone for an icon or a sprite.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/file_formats.h"
#include "common/status.h"

// The 20 header bytes of a .pgd file (common/file_formats.h has the layout).
struct PgdHeader {
    unsigned char bytes[PGD_HEADER_BYTES];
};

// For the three .pgd modes; width and height keep their low 16 bits.
PgdHeader make_pgd_header(Mode mode, std::uint32_t data_size, std::int32_t width, std::int32_t height);

// Takes over the data. On STATUS_OK *output holds the file's bytes; on
// STATUS_NO_MEMORY it is empty. The data's size must be one that plan_mode
// let through, so that a .pgd's sizes fit their 32-bit fields.
Status build_container(Mode mode, Buffer data, std::int32_t width, std::int32_t height, Buffer* output);
