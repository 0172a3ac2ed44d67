/*
 * Turns the first bytes of a BMP into a BmpInfo and answers questions about its depth,
 * compression, palette and channel masks from that. read_bmp_info has to come first, since the
 * other public functions work from its result. The count from bmp_palette_count is what bounds
 * decode_bmp_palette, which does not know the file's size. The two refusal functions return
 * nothing and give their verdict through the Diagnosis, where Fact::none means accepted. Nothing
 * is kept between calls.
 */
#include "input/bmp_header.h"

#include "common/little_endian.h"

namespace {

Status too_short(std::size_t size, std::size_t needed, Diagnosis* diagnosis) {
    diagnose(diagnosis, size == 0 ? Fact::empty_file : Fact::header_too_short, static_cast<std::int64_t>(size),
             static_cast<std::int64_t>(needed));
    return STATUS_CANNOT_READ;
}

bool is_palette_depth(std::uint32_t bits) { return bits == 1 || bits == 4 || bits == 8; }

// The compressions that store palette rows as they are, or run-length
// coded at the depth the code is made for.
bool plain_palette_rows(const BmpInfo& info) {
    return info.compression == BMP_RGB || (info.compression == BMP_RLE8 && info.bit_count == 8) ||
           (info.compression == BMP_RLE4 && info.bit_count == 4);
}

// The palette's entries as the header declares them: 2^bits, or the colour
// count when the file holds one and it is smaller.
std::uint32_t declared_entries(std::span<const unsigned char> head, std::uint64_t file_size, const BmpInfo& info,
                               bool os2) {
    // True-colour depths declare no entries, which makes bmp_palette_count return 0 for them.
    if (!is_palette_depth(info.bit_count)) return 0;
    std::uint32_t declared = std::uint32_t{1} << info.bit_count;
    // A header of under 40 bytes is read in the 40-byte layout without the
    // file having to hold all of it, so the count is taken only when present.
    if (!os2 && info.info_size >= BMP_COLOURS_USED_AT + 4 - BMP_FILE_HEADER_BYTES &&
        file_size >= BMP_COLOURS_USED_AT + 4 && head.size() >= BMP_COLOURS_USED_AT + 4) {
        // A count of 0 means the full palette, and one above 2^bits is ignored: at 4 bits, 10
        // gives 10 entries, while 0 or 300 leaves 16.
        const std::uint32_t used = read_u32le(head.data() + BMP_COLOURS_USED_AT);
        if (used != 0 && used < declared) declared = used;
    }
    return declared;
}

}  // namespace

// The declared header size alone picks the layout: the OS/2 one for its exact size, the 40-byte
// one for any other. After a failure *info may be partly filled and must not be used.
Status read_bmp_info(std::span<const unsigned char> head, std::uint64_t file_size, BmpInfo* info,
                     Diagnosis* diagnosis) {
    // head needs to hold only the start of the file, or all of a smaller one. Holding less means
    // that the read fell short, which is reported apart from a file that is itself too short.
    const std::size_t size = file_size < BMP_HEAD_BYTES ? static_cast<std::size_t>(file_size) : BMP_HEAD_BYTES;
    if (head.size() < size) {
        diagnose(diagnosis, Fact::read_short, static_cast<std::int64_t>(head.size()),
                 static_cast<std::int64_t>(file_size));
        return STATUS_CANNOT_READ;
    }
    if (file_size < OS2_HEADER_BYTES) return too_short(size, OS2_HEADER_BYTES, diagnosis);
    const unsigned char* header = head.data();
    *info = BmpInfo{};
    info->info_size = read_u32le(header + BMP_INFO_SIZE_AT);
    // Added in 64 bits, because a declared size near 2^32 would wrap: 0xFFFFFFFF + 14 would become
    // 13.
    info->palette_offset = std::uint64_t{BMP_FILE_HEADER_BYTES} + info->info_size;
    if (info->info_size == OS2_INFO_HEADER_SIZE) {
        info->pixel_offset = read_u32le(header + BMP_PIXEL_OFFSET_AT);
        // The OS/2 sides are unsigned 16-bit values, so 65535 stays 65535 and no sign can ask for
        // top-down rows.
        info->width = static_cast<std::int32_t>(read_u16le(header + OS2_WIDTH_AT));
        info->height = static_cast<std::int64_t>(read_u16le(header + OS2_HEIGHT_AT));
        info->bit_count = static_cast<std::uint16_t>(read_u16le(header + OS2_BIT_COUNT_AT));
        info->bottom_up = true;
        info->compression = BMP_RGB;
        info->palette_entry_bytes = OS2_PALETTE_ENTRY_BYTES;
        info->palette_entries = declared_entries(head, file_size, *info, true);
        return STATUS_OK;
    }
    if (file_size < BMP_HEADER_BYTES) return too_short(size, BMP_HEADER_BYTES, diagnosis);
    info->compression = BMP_RGB;
    if (info->info_size >= BMP_INFO_HEADER_SIZE) {
        // Headers of 40 bytes or more must lie wholly inside the file: with 54 bytes, a declared
        // 41 is refused, as only 40 follow the file header. Shorter ones skip this and keep
        // BMP_RGB.
        if (file_size - BMP_FILE_HEADER_BYTES < info->info_size) {
            diagnose(diagnosis, Fact::info_header_past_end, info->info_size, static_cast<std::int64_t>(file_size));
            return STATUS_CANNOT_READ;
        }
        info->compression = read_u32le(header + BMP_COMPRESSION_AT);
    }
    // Read as signed, then widened, so that negating INT32_MIN gives 2^31 instead of overflowing.
    const std::int64_t bi_height = static_cast<std::int32_t>(read_u32le(header + BMP_HEIGHT_AT));
    info->pixel_offset = read_u32le(header + BMP_PIXEL_OFFSET_AT);
    info->width = static_cast<std::int32_t>(read_u32le(header + BMP_WIDTH_AT));
    info->bit_count = static_cast<std::uint16_t>(read_u16le(header + BMP_BIT_COUNT_AT));
    info->bottom_up = bi_height >= 0;
    info->height = bi_height < 0 ? -bi_height : bi_height;
    info->palette_entry_bytes = BMP_PALETTE_ENTRY_BYTES;
    // The 40-byte header's three bit-field masks lie between it and the palette.
    if (info->info_size == BMP_INFO_HEADER_SIZE && info->compression == BMP_BITFIELDS) info->palette_offset += 12;
    // Must follow the assignments above, since the depth and header size are taken from *info.
    info->palette_entries = declared_entries(head, file_size, *info, false);
    return STATUS_OK;
}

// True for 1 bit too, although bmp_index_refusal turns that depth down.
bool bmp_holds_indices(const BmpInfo& info) { return is_palette_depth(info.bit_count); }

// The fact is cleared first, so an accepted picture does not keep an earlier one.
void bmp_index_refusal(const BmpInfo& info, Diagnosis* diagnosis) {
    diagnose(diagnosis, Fact::none);
    if (info.bit_count != 4 && info.bit_count != 8) {
        // The depths that -c reads by their colours get a line that says so.
        const bool by_colour = info.bit_count == 1 || info.bit_count == 16 || info.bit_count == 24 ||
                               info.bit_count == 32;
        diagnose(diagnosis, by_colour ? Fact::bad_depth_needs_colours : Fact::bad_depth, info.bit_count);
    } else if (!plain_palette_rows(info)) {
        // Compressed in any other way, the rows are not plain indices.
        diagnose(diagnosis, Fact::bad_compression, info.compression, info.bit_count);
    }
}

// Run-length coding counts only at its own depth, so 1 bit must be plain; bit fields count only at
// 16 and 32 bits.
void bmp_colour_refusal(const BmpInfo& info, Diagnosis* diagnosis) {
    const std::uint32_t bits = info.bit_count;
    bool readable = false;
    if (is_palette_depth(bits)) {
        readable = plain_palette_rows(info);
    } else if (bits == 24) {
        readable = info.compression == BMP_RGB;
    } else if (bits == 16 || bits == 32) {
        readable = info.compression == BMP_RGB || info.compression == BMP_BITFIELDS;
    }
    if (readable) {
        diagnose(diagnosis, Fact::none);
    } else {
        diagnose(diagnosis, Fact::bad_colour_bmp, info.compression, info.bit_count);
    }
}

// Takes the smallest of the declared count, the room and the array size. With the palette at 54,
// pixels at 118 and 4-byte entries, the room is 16, even if 256 are declared. A pixel offset
// before the palette or past the end is ignored, and the file's end bounds the room.
std::uint16_t bmp_palette_count(const BmpInfo& info, std::uint64_t file_size) {
    const std::uint64_t start = info.palette_offset;
    std::uint64_t end = file_size;
    if (info.pixel_offset >= start && info.pixel_offset < end) end = info.pixel_offset;
    const std::uint64_t entry = info.palette_entry_bytes;
    // The comparison keeps the unsigned subtraction from wrapping when the palette starts past the
    // end; an entry cut short is not counted.
    const std::uint64_t room = end > start && entry > 0 ? (end - start) / entry : 0;
    std::uint64_t count = info.palette_entries < room ? info.palette_entries : room;
    if (count > MAX_PALETTE_ENTRIES) count = MAX_PALETTE_ENTRIES;
    return static_cast<std::uint16_t>(count);
}

void decode_bmp_palette(const unsigned char* bytes, std::uint16_t count, const BmpInfo& info,
                        PaletteColour entries[MAX_PALETTE_ENTRIES]) {
    // bytes must hold count whole entries. Entries from count on are left as they were.
    for (std::size_t i = 0; i < count && i < MAX_PALETTE_ENTRIES; ++i) {
        const unsigned char* p = bytes + i * info.palette_entry_bytes;
        // Stored as blue, green, red; a fourth byte is skipped and the colour made opaque.
        entries[i] = PaletteColour{p[2], p[1], p[0], 255};
    }
}

Status read_bmp_masks(std::span<const unsigned char> head, std::uint64_t file_size, const BmpInfo& info,
                      BmpMasks* masks, Diagnosis* diagnosis) {
    if (info.compression != BMP_BITFIELDS) {
        // Without bit fields, 16 bits are 5-5-5 and 32 bits 8-8-8 with a
        // byte that is not alpha.
        const bool high = info.bit_count == 32;
        *masks = BmpMasks{high ? 0x00FF0000u : 0x7C00u, high ? 0x0000FF00u : 0x03E0u, high ? 0x000000FFu : 0x001Fu,
                          0};
        return STATUS_OK;
    }
    if (file_size < BMP_BLUE_MASK_AT + 4 || head.size() < BMP_BLUE_MASK_AT + 4) {
        // The 40-byte header's three masks lie behind it, past the end.
        diagnose(diagnosis, Fact::info_header_past_end, BMP_INFO_HEADER_SIZE + 12,
                 static_cast<std::int64_t>(file_size));
        return STATUS_CANNOT_READ;
    }
    masks->red = read_u32le(head.data() + BMP_RED_MASK_AT);
    masks->green = read_u32le(head.data() + BMP_GREEN_MASK_AT);
    masks->blue = read_u32le(head.data() + BMP_BLUE_MASK_AT);
    // The alpha mask is read only when the declared header reaches that far. Behind a 40-byte
    // header and its three masks comes other data, which would be mistaken for a mask.
    const bool alpha = info.info_size >= BMP_ALPHA_MASK_HEADER_SIZE && head.size() >= BMP_ALPHA_MASK_AT + 4;
    masks->alpha = alpha ? read_u32le(head.data() + BMP_ALPHA_MASK_AT) : 0;
    return STATUS_OK;
}
