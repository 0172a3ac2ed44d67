#include "input/bmp_reader.h"

#include <cstring>
#include <limits>

#include "input/bmp_checks.h"
#include "input/rle_decoder.h"
#include "platform/platform.h"

namespace {

std::uint32_t read_u16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

std::uint32_t read_u32(const unsigned char* p) { return read_u16(p) | (read_u16(p + 2) << 16); }

}  // namespace

Buffer load_file(const char* path, Status* status) {
    Buffer file{nullptr, 0};
    FileHandle handle;
    if (!file_open_read(path, &handle)) {
        *status = STATUS_CANNOT_READ;
        return file;
    }
    std::uint64_t length = 0;
    if (!file_length(handle, &length) || length > std::numeric_limits<std::size_t>::max() ||
        buffer_obtain(static_cast<std::size_t>(length), &file) != STATUS_OK) {
        file_close(handle);
        *status = STATUS_NO_MEMORY;
        return Buffer{nullptr, 0};
    }
    const std::int64_t delivered = length == 0 ? 0 : file_read(handle, file.bytes, file.size);
    file_close(handle);
    // A read that stops short would leave zeros standing in for the picture.
    if (delivered != static_cast<std::int64_t>(length)) {
        buffer_release(&file);
        *status = STATUS_CANNOT_READ;
        return file;
    }
    *status = STATUS_OK;
    return file;
}

Status read_bmp_info(const Buffer& file, BmpInfo* info) {
    if (file.size < OS2_HEADER_BYTES) return STATUS_CANNOT_READ;
    const unsigned char* header = file.bytes;
    const std::uint32_t info_size = read_u32(header + 14);
    if (info_size == OS2_INFO_HEADER_SIZE) {
        info->pixel_offset = read_u32(header + 10);
        info->width = static_cast<std::int32_t>(read_u16(header + 18));
        info->height = static_cast<std::int32_t>(read_u16(header + 20));
        info->bit_count = static_cast<std::uint16_t>(read_u16(header + 24));
        info->bottom_up = true;
        info->height_too_large = false;
        info->compression = BMP_RGB;
        return STATUS_OK;
    }
    if (file.size < BMP_HEADER_BYTES) return STATUS_CANNOT_READ;
    info->compression = BMP_RGB;
    if (info_size >= 40) {
        if (file.size - 14 < info_size) return STATUS_CANNOT_READ;
        info->compression = read_u32(header + 30);
    }
    const std::int32_t bi_height = static_cast<std::int32_t>(read_u32(header + 22));
    info->pixel_offset = read_u32(header + 10);
    info->width = static_cast<std::int32_t>(read_u32(header + 18));
    info->bit_count = static_cast<std::uint16_t>(read_u16(header + 28));
    info->bottom_up = bi_height >= 0;
    info->height_too_large = bi_height == std::numeric_limits<std::int32_t>::min();
    if (info->height_too_large) {
        info->height = 0;
    } else {
        info->height = bi_height < 0 ? -bi_height : bi_height;
    }
    return STATUS_OK;
}

Status extract_index_image(const Buffer& file, const BmpInfo& info, IndexImage* image) {
    *image = IndexImage{info.width, info.height, info.bit_count, Buffer{nullptr, 0}};
    if (info.width < 0 || info.height < 0 || info.height_too_large) return STATUS_TOO_LARGE;
    Status status = check_bmp_rows(info, file.size);
    if (status != STATUS_OK) return status;
    if (info.compression != BMP_RGB) {
        const std::size_t offset = info.pixel_offset;
        return decode_rle(file.bytes + offset, file.size - offset, info.width, info.height,
                          info.bit_count, &image->pixels);
    }
    const std::int64_t per_byte = 8 / info.bit_count;
    const std::int64_t height = info.height;
    const std::int64_t stride = stored_row_stride(info.width, info.bit_count);
    const std::size_t row_bytes = static_cast<std::size_t>(info.width / per_byte);
    const std::size_t size = static_cast<std::size_t>((std::int64_t{info.width} * height) / per_byte);
    status = buffer_obtain(size, &image->pixels);
    if (status != STATUS_OK) return status;
    if (row_bytes == 0) return STATUS_OK;
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t stored = info.bottom_up ? height - 1 - y : y;
        const unsigned char* from = file.bytes + info.pixel_offset + static_cast<std::size_t>(stored * stride);
        std::memcpy(image->pixels.bytes + static_cast<std::size_t>(y) * row_bytes, from, row_bytes);
    }
    return STATUS_OK;
}
