#include "input/bmp_header.h"

namespace {

std::uint32_t read_u16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

std::uint32_t read_u32(const unsigned char* p) { return read_u16(p) | (read_u16(p + 2) << 16); }

}  // namespace

Status read_bmp_info(std::span<const unsigned char> file, BmpInfo* info) {
    if (file.size() < OS2_HEADER_BYTES) return STATUS_CANNOT_READ;
    const unsigned char* header = file.data();
    const std::uint32_t info_size = read_u32(header + BMP_INFO_SIZE_AT);
    if (info_size == OS2_INFO_HEADER_SIZE) {
        info->pixel_offset = read_u32(header + BMP_PIXEL_OFFSET_AT);
        info->width = static_cast<std::int32_t>(read_u16(header + OS2_WIDTH_AT));
        info->height = static_cast<std::int64_t>(read_u16(header + OS2_HEIGHT_AT));
        info->bit_count = static_cast<std::uint16_t>(read_u16(header + OS2_BIT_COUNT_AT));
        info->bottom_up = true;
        info->compression = BMP_RGB;
        return STATUS_OK;
    }
    if (file.size() < BMP_HEADER_BYTES) return STATUS_CANNOT_READ;
    info->compression = BMP_RGB;
    if (info_size >= BMP_INFO_HEADER_SIZE) {
        if (file.size() - BMP_FILE_HEADER_BYTES < info_size) return STATUS_CANNOT_READ;
        info->compression = read_u32(header + BMP_COMPRESSION_AT);
    }
    const std::int64_t bi_height = static_cast<std::int32_t>(read_u32(header + BMP_HEIGHT_AT));
    info->pixel_offset = read_u32(header + BMP_PIXEL_OFFSET_AT);
    info->width = static_cast<std::int32_t>(read_u32(header + BMP_WIDTH_AT));
    info->bit_count = static_cast<std::uint16_t>(read_u16(header + BMP_BIT_COUNT_AT));
    info->bottom_up = bi_height >= 0;
    info->height = bi_height < 0 ? -bi_height : bi_height;
    return STATUS_OK;
}
