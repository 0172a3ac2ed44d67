/*
 * Builds the fixed-size .pgd header as raw bytes, each number stored little-endian at its own
 * offset whatever the machine's byte order.
 */
#include "image/output_container.h"

#include <cstring>

#include "common/little_endian.h"

PgdHeader make_pgd_header(Mode mode, std::uint32_t data_size, std::int32_t width, std::int32_t height) {
    const ModeFacts* facts = mode_facts(mode);
    PgdHeader header{};
    std::memcpy(header.bytes, PGD_TAG, PGD_TAG_BYTES);
    // The stored file size counts the header too: 2 data bytes give 22, written as 16 00 00 00.
    put_u32le(header.bytes + PGD_FILE_SIZE_AT, data_size + static_cast<std::uint32_t>(PGD_HEADER_BYTES));
    header.bytes[PGD_BITS_AT] = facts != nullptr ? facts->bits_per_pixel : 2;
    header.bytes[PGD_MASK_AT] = facts != nullptr && facts->mask ? 1 : 0;
    put_u16le(header.bytes + PGD_WIDTH_AT, static_cast<std::uint32_t>(width) & 0xFFFFu);
    put_u16le(header.bytes + PGD_HEIGHT_AT, static_cast<std::uint32_t>(height) & 0xFFFFu);
    put_u32le(header.bytes + PGD_DATA_SIZE_AT, data_size);
    return header;
}
