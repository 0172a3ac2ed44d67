// What an output file holds besides its pixel data: a .pgd header in front
// of it for the three .pgd modes (ModeFacts::pgd_header), nothing for an
// icon or a sprite, which are the data alone.
#pragma once

#include <cstdint>

#include "common/convert_options.h"
#include "common/file_formats.h"

// The 20 header bytes of a .pgd file (common/file_formats.h has the layout).
struct PgdHeader {
    unsigned char bytes[PGD_HEADER_BYTES];
};

// For the three .pgd modes; width and height keep their low 16 bits.
PgdHeader make_pgd_header(Mode mode, std::uint32_t data_size, std::int32_t width, std::int32_t height);
