/*
 * Unpacks three packed layouts into one byte per pixel, a grey level or LEVEL_TRANSPARENT. Each
 * decoder empties *out, checks the byte count against the sides that the header, the fixed icon
 * size or the caller's width gives, and only then obtains the pixels and fills them row by row.
 * The order matters, because the loops index the input without checks of their own. A refusal
 * returns a status and leaves its numbers in the diagnosis.
 */
#include "view/binary_decoder.h"

#include <cstring>

#include "common/file_formats.h"
#include "common/grey_levels.h"
#include "common/limits.h"
#include "common/little_endian.h"
#include "view/not_grix_output.h"
#include "view/view_status.h"

namespace {

// Planes are packed with the leftmost pixel in the most significant bits.
unsigned char two_bit(const unsigned char* plane, std::uint64_t i) {
    // Pixel 5 is in byte 5 / 4 = 1, and 6 - 2 * 1 = 4 shifts its two bits down to the bottom.
    return static_cast<unsigned char>((plane[i / 4] >> (6 - 2 * (i % 4))) & 3u);
}

unsigned char one_bit(const unsigned char* plane, std::uint64_t i) {
    // Pixel 10 is in byte 1 and is shifted down by 7 - 2 = 5.
    return static_cast<unsigned char>((plane[i / 8] >> (7 - i % 8)) & 1u);
}

// The .pgd mode whose header has these bits per pixel and mask flag.
const ModeFacts* pgd_mode_of(unsigned bits, unsigned has_mask) {
    // A mode's mask flag becomes 0 or 1 before the compare, so a header byte of 2 or more matches
    // no mode and the result is null.
    for (const ModeFacts& facts : MODE_FACTS) {
        if (facts.pgd_header && facts.bits_per_pixel == bits && (facts.mask ? 1u : 0u) == has_mask) return &facts;
    }
    return nullptr;
}

// Sets the format and sides, with the transparent count at 0 for the decoders to raise, then
// obtains one byte per pixel. The callers have checked the sides, so the casts to 32 bits rely on
// them.
Status obtain_picture(Mode format, std::int64_t width, std::int64_t height, Picture* out, Diagnosis* diagnosis) {
    *out = Picture{format, false, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 0, Buffer{}};
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Where size_t is 32 bits, the cast below could cut the product short and give too small a
    // buffer; the compare turns that into no memory.
    const Status status = pixels > SIZE_MAX ? STATUS_NO_MEMORY
                                            : buffer_obtain(static_cast<std::size_t>(pixels), &out->pixels);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(pixels));
    return status;
}

// Returns the status it stands for, so a caller can record the numbers and refuse in one
// statement.
Status size_mismatch(Diagnosis* diagnosis, Fact fact, std::int64_t v0, std::int64_t v1, std::int64_t v2 = 0,
                     std::int64_t v3 = 0) {
    diagnose(diagnosis, fact, v0, v1, v2, v3);
    return STATUS_SIZE_MISMATCH;
}

}  // namespace

Status decode_pgd(const unsigned char* bytes, std::size_t count, Picture* out, Diagnosis* diagnosis) {
    *out = Picture{};
    // The count is tested first, so memcmp does not read past an input shorter than the tag.
    if (count < PGD_TAG_BYTES || std::memcmp(bytes, PGD_TAG, PGD_TAG_BYTES) != 0) {
        return refuse_not_grix_output(bytes, count, diagnosis);
    }
    const auto shown_count = static_cast<std::int64_t>(count);
    // Every header field below is read at a fixed place, so the whole header must be there first.
    if (count < PGD_HEADER_BYTES) {
        return size_mismatch(diagnosis, Fact::pgd_header_too_short, shown_count, PGD_HEADER_BYTES);
    }
    const std::uint32_t file_size = read_u32le(bytes + PGD_FILE_SIZE_AT);
    const unsigned bits = bytes[PGD_BITS_AT];
    const unsigned has_mask = bytes[PGD_MASK_AT];
    const std::uint64_t width = read_u16le(bytes + PGD_WIDTH_AT);
    const std::uint64_t height = read_u16le(bytes + PGD_HEIGHT_AT);
    const std::uint32_t data_size = read_u32le(bytes + PGD_DATA_SIZE_AT);

    const ModeFacts* facts = pgd_mode_of(bits, has_mask);
    if (facts == nullptr) {
        diagnose(diagnosis, Fact::pgd_layout_unknown, bits, has_mask);
        return STATUS_NOT_GRIX_FILE;
    }
    // A width of 0 passes here, as does a height of 0 later; the size checks then expect no data
    // and the pixel loops do not run.
    if (width % static_cast<std::uint64_t>(facts->width_multiple) != 0) {
        diagnose(diagnosis, Fact::width_not_multiple, static_cast<std::int64_t>(width), facts->width_multiple, 0,
                 static_cast<std::int64_t>(facts->mode));
        return STATUS_NOT_GRIX_FILE;
    }
    const Mode format = facts->mode;
    // The value plane, and the mask plane of whole bytes a row behind it.
    const std::uint64_t expected =
        width * height * bits / 8 + (facts->mask ? height * ((width + 7) / 8) : 0);
    // This cannot wrap below zero, since count was found to be at least PGD_HEADER_BYTES.
    const std::uint64_t behind = count - PGD_HEADER_BYTES;
    if (file_size != count) return size_mismatch(diagnosis, Fact::pgd_file_size_mismatch, file_size, shown_count);
    if (data_size != behind) {
        return size_mismatch(diagnosis, Fact::pgd_data_size_mismatch, data_size, static_cast<std::int64_t>(behind));
    }
    // The sides must account for the data to the byte. 8 x 4 at 2 bits takes 8 * 4 * 2 / 8 = 8
    // bytes, and a mask adds 4 rows of 1 byte, 12 in all. As data_size already equals what is
    // behind the header, this ties the sides to the bytes really given.
    if (expected != data_size) {
        return size_mismatch(diagnosis, Fact::pgd_data_not_sides, static_cast<std::int64_t>(width),
                             static_cast<std::int64_t>(height), static_cast<std::int64_t>(expected), data_size);
    }

    Status status = obtain_picture(format, static_cast<std::int64_t>(width),
                                   static_cast<std::int64_t>(height), out, diagnosis);
    if (status != STATUS_OK) return status;
    const unsigned char* plane = bytes + PGD_HEADER_BYTES;
    // Four 2-bit pixels fill a byte, so in the masked layout the mask starts width * height / 4
    // bytes behind the values.
    const unsigned char* mask = plane + width * height / 4;
    // Counted in bits, because one_bit takes a pixel index: mask rows are padded to whole bytes,
    // so widths 9 to 16 all step 16 bits a row, while the value plane runs on without padding.
    const std::uint64_t mask_row = 8 * ((width + 7) / 8);
    unsigned char* pixel = out->pixels.bytes();
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < width; ++x, ++pixel) {
            const std::uint64_t i = y * width + x;
            // The order of the tests keeps the mask from being read in the two layouts without
            // one. In the masked layout a set bit means the pixel shows its value and a clear one
            // that it is transparent.
            if (format == Mode::pgd_1bit) {
                *pixel = one_bit(plane, i) != 0 ? LEVEL_BLACK : LEVEL_WHITE;
            } else if (format == Mode::pgd_2bit || one_bit(mask, y * mask_row + x) != 0) {
                *pixel = two_bit(plane, i);
            } else {
                *pixel = LEVEL_TRANSPARENT;
                ++out->transparent;
            }
        }
    }
    return STATUS_OK;
}

Status decode_pid(const unsigned char* bytes, std::size_t count, Picture* out, Diagnosis* diagnosis) {
    *out = Picture{};
    // The exact size is the only check a headerless icon can have, and it covers the loop: 32 * 32
    // pixels, four to a byte, are 256 bytes.
    if (count != ICON_BYTES) {
        return size_mismatch(diagnosis, Fact::pid_size, static_cast<std::int64_t>(count), ICON_BYTES);
    }
    Status status = obtain_picture(Mode::pid_icon, ICON_SIDE, ICON_SIDE, out, diagnosis);
    if (status != STATUS_OK) return status;
    for (std::uint64_t i = 0; i < ICON_SIDE * ICON_SIDE; ++i) out->pixels.bytes()[i] = two_bit(bytes, i);
    return STATUS_OK;
}

Status decode_psp(const unsigned char* bytes, std::size_t count, std::int64_t width, Picture* out,
                  Diagnosis* diagnosis) {
    *out = Picture{};
    // 0 stands for a width that was not given, so it gets its own fact, apart from a width that is
    // wrong.
    if (width == 0) {
        diagnose(diagnosis, Fact::psp_needs_width, TILE_SIDE);
        return STATUS_NEEDS_WIDTH;
    }
    if (width < 0 || width % TILE_SIDE != 0) {
        diagnose(diagnosis, Fact::width_not_multiple, width, TILE_SIDE, 0, static_cast<std::int64_t>(Mode::psp_sprite));
        return STATUS_NEEDS_WIDTH;
    }
    // Checked before the width is multiplied or narrowed to the picture's 32-bit side.
    if (width > LIMITS.count) {
        diagnose(diagnosis, Fact::side_too_large, width, 0, LIMITS.count);
        return STATUS_NEEDS_WIDTH;
    }
    const std::uint64_t tiles_across = static_cast<std::uint64_t>(width) / TILE_SIDE;
    const std::uint64_t tile_row_bytes = TILE_BYTES * tiles_across;  // a row of whole tiles
    // The divisor is not 0, since the width is a positive multiple of TILE_SIDE by now. At width
    // 16 a row of two tiles is 48 bytes, so 48 bytes pass and 47 are refused; an empty input
    // passes with height 0.
    if (count % tile_row_bytes != 0) {
        return size_mismatch(diagnosis, Fact::psp_not_whole_tiles, static_cast<std::int64_t>(count), width,
                             static_cast<std::int64_t>(tile_row_bytes), TILE_SIDE);
    }
    // Each pixel row takes TILE_ROW_BYTES from every tile across: 48 bytes at width 16 give 48 /
    // (3 * 2) = 8 rows.
    const std::uint64_t height = count / (TILE_ROW_BYTES * tiles_across);
    if (height > static_cast<std::uint64_t>(LIMITS.count)) {
        return size_mismatch(diagnosis, Fact::side_too_large, width, static_cast<std::int64_t>(height), LIMITS.count);
    }

    Status status = obtain_picture(Mode::psp_sprite, width, static_cast<std::int64_t>(height), out, diagnosis);
    if (status != STATUS_OK) return status;
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    unsigned char* pixel = out->pixels.bytes();
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < w; ++x, ++pixel) {
            // Tiles are stored left to right, then down. At width 16, pixel (9, 10) is in tile 1 *
            // 2 + 1 = 3, and its row starts at byte 24 * 3 + 3 * 2 = 78.
            const std::uint64_t tile = (y / TILE_SIDE) * tiles_across + x / TILE_SIDE;
            const unsigned char* row = bytes + TILE_BYTES * tile + TILE_ROW_BYTES * (y % TILE_SIDE);
            // Column c of a tile row is bit c: the leftmost pixel is the lowest bit.
            const unsigned column = static_cast<unsigned>(x % 8);
            // The third byte of a tile row is the mask, and here a set bit means transparent, the
            // opposite of the .pgd mask. Otherwise the first byte gives the high bit of the level
            // and the second the low bit.
            if (((row[2] >> column) & 1u) != 0) {
                *pixel = LEVEL_TRANSPARENT;
                ++out->transparent;
            } else {
                *pixel = static_cast<unsigned char>(((row[0] >> column) & 1u) << 1 | ((row[1] >> column) & 1u));
            }
        }
    }
    return STATUS_OK;
}
