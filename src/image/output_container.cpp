#include "image/output_container.h"

#include <cstring>

namespace {

void put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, std::uint32_t value) {
    put16(at, value & 0xFFFFu);
    put16(at + 2, value >> 16);
}

}  // namespace

PgdHeader make_pgd_header(unsigned mode, std::int32_t data_size, std::int32_t width, std::int32_t height) {
    PgdHeader header{};
    std::memcpy(header.bytes, "PMBP", 4);
    put32(header.bytes + 4, static_cast<std::uint32_t>(data_size) + PGD_HEADER_BYTES);
    header.bytes[8] = mode == 1 ? 1 : 2;
    header.bytes[9] = mode == 3 ? 1 : 0;
    put16(header.bytes + 10, static_cast<std::uint32_t>(width) & 0xFFFFu);
    put16(header.bytes + 12, static_cast<std::uint32_t>(height) & 0xFFFFu);
    put32(header.bytes + 16, static_cast<std::uint32_t>(data_size));
    return header;
}

Status build_container(unsigned mode, Buffer* data, std::int32_t data_size, std::int32_t width,
                       std::int32_t height, Buffer* output) {
    *output = Buffer{nullptr, 0};
    const bool pgd = mode >= 1 && mode <= 3;
    const std::size_t data_bytes = static_cast<std::size_t>(data_size < 0 ? 0 : data_size);
    const std::size_t header_bytes = pgd ? static_cast<std::size_t>(PGD_HEADER_BYTES) : 0;
    Status status = buffer_obtain(header_bytes + data_bytes, output);
    if (status == STATUS_OK) {
        if (pgd) {
            const PgdHeader header = make_pgd_header(mode, data_size, width, height);
            std::memcpy(output->bytes, header.bytes, header_bytes);
        }
        if (data_bytes > 0) std::memcpy(output->bytes + header_bytes, data->bytes, data_bytes);
    }
    buffer_release(data);
    return status;
}
