/*
 * Puts encoded pixel data into its final file form: one buffer is obtained for everything, a
 * header goes in front if the mode's facts ask for one, and the data follows unchanged.
 */
#include "image/output_container.h"

#include <cstring>
#include <utility>

#include "common/little_endian.h"

PgdHeader make_pgd_header(Mode mode, std::uint32_t data_size, std::int32_t width, std::int32_t height) {
    const ModeFacts* facts = mode_facts(mode);
    PgdHeader header{};
    std::memcpy(header.bytes, PGD_TAG, PGD_TAG_BYTES);
    // This size counts the header as well; the one at PGD_DATA_SIZE_AT leaves it out.
    put_u32le(header.bytes + PGD_FILE_SIZE_AT, data_size + static_cast<std::uint32_t>(PGD_HEADER_BYTES));
    // A mode without facts is written as 2 bits, no mask.
    header.bytes[PGD_BITS_AT] = facts != nullptr ? facts->bits_per_pixel : 2;
    header.bytes[PGD_MASK_AT] = facts != nullptr && facts->mask ? 1 : 0;
    // Only the low 16 bits are kept: a width of 65537 would be stored as 1.
    put_u16le(header.bytes + PGD_WIDTH_AT, static_cast<std::uint32_t>(width) & 0xFFFFu);
    put_u16le(header.bytes + PGD_HEIGHT_AT, static_cast<std::uint32_t>(height) & 0xFFFFu);
    put_u32le(header.bytes + PGD_DATA_SIZE_AT, data_size);
    return header;
}

Status build_container(Mode mode, Buffer data, std::int32_t width, std::int32_t height, Buffer* output) {
    // Reset before anything can fail, so an error return leaves no earlier result here.
    output->reset();
    const ModeFacts* facts = mode_facts(mode);
    const bool pgd = facts != nullptr && facts->pgd_header;
    const std::size_t header_bytes = pgd ? PGD_HEADER_BYTES : 0;
    Buffer file;
    const Status status = buffer_obtain(header_bytes + data.size(), &file);
    if (status != STATUS_OK) return status;
    if (pgd) {
        // plan_mode proved that the data and the header fit 31 bits.
        const PgdHeader header = make_pgd_header(mode, static_cast<std::uint32_t>(data.size()), width, height);
        std::memcpy(file.bytes(), header.bytes, header_bytes);
    }
    // memcpy needs valid pointers even for 0 bytes, which empty data may not have.
    if (data.size() > 0) std::memcpy(file.bytes() + header_bytes, data.bytes(), data.size());
    *output = std::move(file);
    return STATUS_OK;
}
