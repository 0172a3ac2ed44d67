#include "input/bmp_header.h"

namespace {

std::uint32_t read_u16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

std::uint32_t read_u32(const unsigned char* p) { return read_u16(p) | (read_u16(p + 2) << 16); }

std::uint64_t declared_entries(std::uint32_t colours_used, std::uint16_t bit_count) {
    if (colours_used != 0) return colours_used;
    return bit_count <= 16 ? std::uint64_t{1} << bit_count : 0;
}

Status too_short(std::size_t size, std::size_t needed, Diagnosis* diagnosis) {
    diagnose(diagnosis, size == 0 ? Fact::empty_file : Fact::header_too_short, static_cast<std::int64_t>(size),
             static_cast<std::int64_t>(needed));
    return STATUS_CANNOT_READ;
}

}  // namespace

Status read_bmp_info(std::span<const unsigned char> file, BmpInfo* info, Diagnosis* diagnosis) {
    if (file.size() < OS2_HEADER_BYTES) return too_short(file.size(), OS2_HEADER_BYTES, diagnosis);
    const unsigned char* header = file.data();
    const std::uint32_t info_size = read_u32(header + BMP_INFO_SIZE_AT);
    info->palette_offset = std::uint64_t{BMP_FILE_HEADER_BYTES} + info_size;
    if (info_size == OS2_INFO_HEADER_SIZE) {
        info->pixel_offset = read_u32(header + BMP_PIXEL_OFFSET_AT);
        info->width = static_cast<std::int32_t>(read_u16(header + OS2_WIDTH_AT));
        info->height = static_cast<std::int64_t>(read_u16(header + OS2_HEIGHT_AT));
        info->bit_count = static_cast<std::uint16_t>(read_u16(header + OS2_BIT_COUNT_AT));
        info->bottom_up = true;
        info->compression = BMP_RGB;
        info->palette_entry_bytes = OS2_PALETTE_ENTRY_BYTES;
        info->palette_entries = declared_entries(0, info->bit_count);
        return STATUS_OK;
    }
    if (file.size() < BMP_HEADER_BYTES) return too_short(file.size(), BMP_HEADER_BYTES, diagnosis);
    info->compression = BMP_RGB;
    std::uint32_t colours_used = 0;
    if (info_size >= BMP_INFO_HEADER_SIZE) {
        if (file.size() - BMP_FILE_HEADER_BYTES < info_size) {
            diagnose(diagnosis, Fact::info_header_past_end, info_size, static_cast<std::int64_t>(file.size()));
            return STATUS_CANNOT_READ;
        }
        info->compression = read_u32(header + BMP_COMPRESSION_AT);
        colours_used = read_u32(header + BMP_COLOURS_USED_AT);
    }
    const std::int64_t bi_height = static_cast<std::int32_t>(read_u32(header + BMP_HEIGHT_AT));
    info->pixel_offset = read_u32(header + BMP_PIXEL_OFFSET_AT);
    info->width = static_cast<std::int32_t>(read_u32(header + BMP_WIDTH_AT));
    info->bit_count = static_cast<std::uint16_t>(read_u16(header + BMP_BIT_COUNT_AT));
    info->bottom_up = bi_height >= 0;
    info->height = bi_height < 0 ? -bi_height : bi_height;
    info->palette_entry_bytes = BMP_PALETTE_ENTRY_BYTES;
    info->palette_entries = declared_entries(colours_used, info->bit_count);
    return STATUS_OK;
}

std::int32_t read_bmp_palette_head(std::span<const unsigned char> file, const BmpInfo& info,
                                   std::uint8_t colours[4][3]) {
    std::int32_t count = 0;
    for (std::uint64_t i = 0; i < 4 && i < info.palette_entries && info.palette_entry_bytes >= 3; ++i) {
        const std::uint64_t at = info.palette_offset + i * info.palette_entry_bytes;
        if (at > file.size() || file.size() - at < 3) break;
        const unsigned char* entry = file.data() + at;
        colours[i][0] = entry[2];
        colours[i][1] = entry[1];
        colours[i][2] = entry[0];
        ++count;
    }
    return count;
}
