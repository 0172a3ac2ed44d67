/*
 * Turns a BMP into grey levels by way of its colours, in two steps. plan_bmp_colours reads the
 * headers, checks them and records the layout with either a palette or channel masks;
 * extract_bmp_colours then follows that plan without checking sizes again, so it must be given the
 * same file and a plan that succeeded. Palette pictures are spread to one index a byte and mapped
 * in place, while true-colour ones are first unpacked to RGBA. Both routes end in a buffer of
 * levels that is handed to the caller's picture only on success.
 */
#include "input/bmp_colour_reader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "input/bmp_header.h"
#include "input/colour_diagnosis.h"
#include "input/rle_decoder.h"

namespace {

constexpr std::uint64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// Put together byte by byte, so neither the alignment of p nor the byte order of the machine
// matters: 0x28 0x00 gives 40.
std::uint32_t read_u16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

std::uint32_t read_u32(const unsigned char* p) { return read_u16(p) | (read_u16(p + 2) << 16); }

bool is_palette_depth(std::uint32_t bits) { return bits == 1 || bits == 4 || bits == 8; }

// Run-length coding is taken only at the depth it is made for, so 1-bit rows must be plain. Bit
// fields make sense only for pixels of 16 or 32 bits.
Status check_depth(const BmpInfo& info) {
    const std::uint32_t bits = info.bit_count;
    if (is_palette_depth(bits)) {
        const bool plain = info.compression == BMP_RGB || (info.compression == BMP_RLE8 && bits == 8) ||
                           (info.compression == BMP_RLE4 && bits == 4);
        return plain ? STATUS_OK : STATUS_BAD_DEPTH;
    }
    if (bits == 24) return info.compression == BMP_RGB ? STATUS_OK : STATUS_BAD_DEPTH;
    if (bits == 16 || bits == 32) {
        return info.compression == BMP_RGB || info.compression == BMP_BITFIELDS ? STATUS_OK : STATUS_BAD_DEPTH;
    }
    return STATUS_BAD_DEPTH;
}

// The palette behind the information header (and the bit fields of a
// 40-byte header): entries of three bytes behind the OS/2 header, four
// otherwise, blue first. Only entries that lie inside the file and before
// the pixels are taken; an index past them has no colour.
void read_palette(std::span<const unsigned char> file, const BmpInfo& info, BmpColourPlan* plan) {
    const std::uint32_t info_size = read_u32(file.data() + BMP_INFO_SIZE_AT);
    const bool os2 = info_size == OS2_INFO_HEADER_SIZE;
    const std::size_t entry = os2 ? 3 : 4;
    // At most 2^8 = 256 entries, the size of plan->palette; the header's own count can lower this
    // but not raise it.
    std::uint64_t declared = std::uint64_t{1} << info.bit_count;
    // A header of under 40 bytes is read in the 40-byte layout without the
    // file having to hold all of it, so the count is taken only when present.
    if (!os2 && info_size >= BMP_COLOURS_USED_AT + 4 - BMP_FILE_HEADER_BYTES &&
        file.size() >= BMP_COLOURS_USED_AT + 4) {
        const std::uint32_t used = read_u32(file.data() + BMP_COLOURS_USED_AT);
        if (used != 0 && used < declared) declared = used;
    }
    std::uint64_t start = std::uint64_t{BMP_FILE_HEADER_BYTES} + info_size;
    if (!os2 && info_size == BMP_INFO_HEADER_SIZE && info.compression == BMP_BITFIELDS) start += 12;
    std::uint64_t end = file.size();
    // The pixel offset bounds the palette only when it lies between the palette's start and the
    // file's end; otherwise the file's end does.
    if (info.pixel_offset >= start && info.pixel_offset < end) end = info.pixel_offset;
    // Comparing first keeps the unsigned subtraction from wrapping when the palette would start
    // past the end. With a 40-byte header and pixels at 70, (70 - 54) / 4 leaves room for 4
    // entries, even if 256 are declared.
    const std::uint64_t room = end > start ? (end - start) / entry : 0;
    const std::uint64_t count = declared < room ? declared : room;
    plan->palette_count = static_cast<std::uint16_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = file.data() + start + i * entry;
        // The file stores blue, green, red. A fourth byte is skipped and not taken for alpha.
        plan->palette[i] = PaletteColour{p[2], p[1], p[0], 255};
    }
}

Status read_masks(std::span<const unsigned char> file, const BmpInfo& info, BmpColourPlan* plan) {
    if (info.compression != BMP_BITFIELDS) {
        // Without bit fields, 16 bits are 5-5-5 and 32 bits 8-8-8 with a
        // byte that is not alpha.
        const bool high = info.bit_count == 32;
        plan->red_mask = high ? 0x00FF0000u : 0x7C00u;
        plan->green_mask = high ? 0x0000FF00u : 0x03E0u;
        plan->blue_mask = high ? 0x000000FFu : 0x001Fu;
        plan->alpha_mask = 0;
        return STATUS_OK;
    }
    if (file.size() < BMP_BLUE_MASK_AT + 4) return STATUS_CANNOT_READ;
    plan->red_mask = read_u32(file.data() + BMP_RED_MASK_AT);
    plan->green_mask = read_u32(file.data() + BMP_GREEN_MASK_AT);
    plan->blue_mask = read_u32(file.data() + BMP_BLUE_MASK_AT);
    plan->alpha_mask = 0;
    const std::uint32_t info_size = read_u32(file.data() + BMP_INFO_SIZE_AT);
    // No size check is needed here: for a header this long, read_bmp_info has already made sure
    // that the file holds all of it.
    if (info_size >= BMP_ALPHA_MASK_HEADER_SIZE) plan->alpha_mask = read_u32(file.data() + BMP_ALPHA_MASK_AT);
    return STATUS_OK;
}

// One channel's bits scaled to 0..255; a channel without bits is 0.
struct Channel {
    std::uint32_t mask;
    unsigned shift;
    std::uint32_t top;  // the largest value of the channel
};

// 0x7C00 has ten zero bits below it, so shift is 10 and top is 31. An empty mask must leave early:
// it would give a shift of 32, which is undefined for a 32-bit value.
Channel channel_of(std::uint32_t mask) {
    if (mask == 0) return Channel{0, 0, 0};
    const unsigned shift = static_cast<unsigned>(std::countr_zero(mask));
    return Channel{mask, shift, mask >> shift};
}

// Rounds to the nearest step: 16 of 31 gives (16 * 255 + 15) / 31 = 132. The masked value cannot
// pass top, so the result stays within 255. The product is taken in 64 bits because a wide channel
// times 255 would overflow 32.
std::uint8_t scaled(const Channel& c, std::uint32_t pixel) {
    if (c.top == 0) return 0;
    const std::uint64_t value = (pixel & c.mask) >> c.shift;
    if (c.top == 255) return static_cast<std::uint8_t>(value);
    return static_cast<std::uint8_t>((value * 255 + c.top / 2) / c.top);
}

// Stored rows to RGBA, top row first.
void true_colour_rows(std::span<const unsigned char> file, const BmpColourPlan& plan, unsigned char* rgba) {
    const BmpLayout& layout = plan.layout;
    const std::size_t width = static_cast<std::size_t>(layout.width);
    const std::size_t height = static_cast<std::size_t>(layout.height);
    const Channel red = channel_of(plan.red_mask), green = channel_of(plan.green_mask),
                  blue = channel_of(plan.blue_mask), alpha = channel_of(plan.alpha_mask);
    // A header may give a billion rows of no pixels; there is nothing to read.
    if (width == 0) return;
    for (std::size_t y = 0; y < height; ++y) {
        // The output runs from the top, so in a bottom-up picture of 3 rows, y = 0 takes stored
        // row 2.
        const std::size_t stored = layout.bottom_up ? height - 1 - y : y;
        const unsigned char* row = file.data() + layout.offset + stored * layout.stride;
        unsigned char* out = rgba + y * width * 4;
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            // These pixels are whole bytes, blue first, and need no masks.
            if (layout.depth == 24) {
                const unsigned char* p = row + 3 * x;
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                out[3] = 255;
                continue;
            }
            // Depths 16 and 32 alone get here, as check_depth has refused the others.
            const std::uint32_t pixel = layout.depth == 16 ? read_u16(row + 2 * x) : read_u32(row + 4 * x);
            out[0] = scaled(red, pixel);
            out[1] = scaled(green, pixel);
            out[2] = scaled(blue, pixel);
            // Without an alpha mask scaled would give 0, fully transparent, so such pixels are
            // made opaque here.
            out[3] = alpha.top == 0 ? 255 : scaled(alpha, pixel);
        }
    }
}

// Packed indices (rows of layout.row_bytes, top row first) spread to one
// byte each.
void spread_indices(const unsigned char* packed, std::size_t row_bytes, std::size_t width, std::size_t height,
                    unsigned depth, unsigned char* out) {
    // The leftmost pixel sits in the highest bits. At depth 4, x = 0 shifts by 8 - 4 * 1 = 4 and x
    // = 1 by 0; at depth 1, x = 0 shifts by 7; at depth 8 the shift is 0.
    const unsigned per_byte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = packed + y * row_bytes;
        unsigned char* to = out + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned shift = 8 - depth * static_cast<unsigned>(x % per_byte + 1);
            to[x] = static_cast<unsigned char>((row[x / per_byte] >> shift) & mask);
        }
    }
}

Status palette_indices(std::span<const unsigned char> file, const BmpLayout& layout, Buffer* indices,
                       Diagnosis* diagnosis) {
    const std::size_t width = static_cast<std::size_t>(layout.width);
    const std::size_t height = static_cast<std::size_t>(layout.height);
    Status status = buffer_obtain(width * height, indices);
    // An empty picture ends here with success, before the file is touched: its offset may lie
    // outside the file.
    if (status != STATUS_OK || width * height == 0) return status;
    if (layout.compression != BMP_RGB) {
        Buffer packed;
        // The length runs to the end of the file, since run-length data carries its own end.
        // check_bmp_rows has put the offset inside the file, so the subtraction cannot wrap.
        status = decode_rle(file.data() + layout.offset, file.size() - layout.offset, layout.width, layout.height,
                            layout.depth, &packed, diagnosis);
        if (status != STATUS_OK) {
            // The indices were obtained before decoding, so they are let go here and the caller is
            // not left with an unfilled buffer.
            indices->reset();
            return status;
        }
        spread_indices(packed.bytes(), layout.row_bytes, width, height, static_cast<unsigned>(layout.depth),
                       indices->bytes());
        return STATUS_OK;
    }
    // Plain rows are spread one at a time, because they are padded to the stride and may be stored
    // bottom-up.
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t stored = layout.bottom_up ? height - 1 - y : y;
        spread_indices(file.data() + layout.offset + stored * layout.stride, layout.row_bytes, width, 1,
                       static_cast<unsigned>(layout.depth), indices->bytes() + y * width);
    }
    return STATUS_OK;
}

}  // namespace

Status plan_bmp_colours(std::span<const unsigned char> file, Mode mode, BmpColourPlan* plan, Diagnosis* diagnosis) {
    *plan = BmpColourPlan{};
    BmpInfo info{};
    Status status = read_bmp_info(file, &info, diagnosis);
    if (status != STATUS_OK) return status;
    // Asked before the depth, so a picture wrong in both ways is reported for its dimensions.
    status = check_mode_dimensions(mode, info.width, info.height, diagnosis);
    if (status != STATUS_OK) return status;
    status = check_depth(info);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::bad_colour_bmp, info.compression, info.bit_count);
        return status;
    }
    status = plan_mode(mode, info.width, info.height, &plan->mode, diagnosis);
    if (status == STATUS_OK) status = plan_bmp_layout(info, &plan->layout, diagnosis);
    if (status != STATUS_OK) return status;
    // The mapping's own buffer: the indices one byte each, or RGBA.
    const std::uint64_t pixels = std::uint64_t{static_cast<std::uint32_t>(plan->layout.width)} *
                                 static_cast<std::uint32_t>(plan->layout.height);
    // The mapping buffer can pass the limit when the stored rows do not: 25000 x 25000 at 24 bits
    // is 1875000000 bytes in the file but 2500000000 as RGBA.
    const std::uint64_t buffer = pixels * (is_palette_depth(info.bit_count) ? 1 : 4);
    if (buffer > kMaxCount) {
        diagnose(diagnosis, Fact::data_too_large, static_cast<std::int64_t>(buffer),
                 static_cast<std::int64_t>(kMaxCount));
        return STATUS_TOO_LARGE;
    }
    if (is_palette_depth(info.bit_count)) {
        read_palette(file, info, plan);
    } else {
        status = read_masks(file, info, plan);
        if (status != STATUS_OK) {
            // The 40-byte header's three masks lie behind it, past the end.
            diagnose(diagnosis, Fact::info_header_past_end, BMP_INFO_HEADER_SIZE + 12,
                     static_cast<std::int64_t>(file.size()));
            return status;
        }
    }
    // Comes last because it needs the finished layout.
    return check_bmp_rows(plan->layout, file.size(), diagnosis);
}

Status extract_bmp_colours(std::span<const unsigned char> file, const BmpColourPlan& plan, IndexPicture* picture,
                           ColourReport* colours, Diagnosis* diagnosis) {
    *colours = ColourReport{};
    const BmpLayout& layout = plan.layout;
    picture->width = layout.width;
    picture->height = layout.height;
    picture->depth = 8;
    // Old pixels go at once; on any failure below the picture has its new size but no pixels.
    picture->pixels.reset();
    const std::uint32_t width = static_cast<std::uint32_t>(layout.width);
    const std::uint32_t height = static_cast<std::uint32_t>(layout.height);
    Buffer levels;
    Status status = STATUS_OK;
    if (is_palette_depth(static_cast<std::uint32_t>(layout.depth))) {
        status = palette_indices(file, layout, &levels, diagnosis);
        if (status != STATUS_OK) return status;
        // The levels take the indices' place.
        status = map_palette_colours(
            PalettePictureView{width, height, levels.bytes(), plan.palette, plan.palette_count}, levels.bytes(),
            colours);
    } else {
        Buffer rgba;
        // The plan has held width * height * 4 within a signed 32-bit count, so this product
        // cannot overflow.
        status = buffer_obtain(std::size_t{width} * height * 4, &rgba);
        if (status == STATUS_OK) status = buffer_obtain(std::size_t{width} * height, &levels);
        if (status != STATUS_OK) return status;
        true_colour_rows(file, plan, rgba.bytes());
        status = map_rgba_colours(RgbaPictureView{width, height, rgba.bytes()}, levels.bytes(), colours);
    }
    // Both routes meet here, and a refusal by the colour rules is explained from the report they
    // filled.
    if (status != STATUS_OK) {
        diagnose_colours(*colours, diagnosis);
        return status;
    }
    picture->pixels = std::move(levels);
    return STATUS_OK;
}
