/*
 * Builds BMP files in memory, field by field, and moves byte vectors to and from disk. Each
 * builder works out the row stride and the pixel offset first, allocates the file whole and
 * zeroed, then has the shared header writer fill in fields at fixed positions. Pixels come in top
 * row first and are stored bottom up unless top_down is set. Nothing checks offsets against the
 * vector, so it must have its final size before a field is put.
 */
#include "support/bmp_builder.h"

#include <fstream>
#include <iterator>

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

namespace {

}  // namespace

// Fields not put here, such as the reserved word at 6 and the resolution at 38, keep what the
// caller's buffer holds. The file size comes from out.size(). A top-down height of 2 is stored as
// -2, the bytes FE FF FF FF.
void put_bmp_headers(std::vector<std::uint8_t>& out, const TestBmp& bmp, std::size_t offset,
                     std::uint32_t entries, std::uint32_t compression, std::uint32_t image_size) {
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    put32(out, 10, static_cast<std::uint32_t>(offset));
    put32(out, 14, 40);
    put32(out, 18, static_cast<std::uint32_t>(bmp.width));
    put32(out, 22, static_cast<std::uint32_t>(bmp.top_down ? -bmp.height : bmp.height));
    put16(out, 26, 1);
    put16(out, 28, bmp.bit_count);
    put32(out, 30, compression);
    put32(out, 34, image_size);
    put32(out, 46, entries);
}

std::vector<std::uint8_t> make_bmp(const TestBmp& bmp) {
    std::uint32_t entries = bmp.palette_entries;
    if (entries == 0 && bmp.bit_count <= 8) entries = 1u << bmp.bit_count;
    // Rows are padded to whole 4-byte units: 5 pixels at 4 bits are 20 bits, so (20 + 31) / 32 * 4
    // gives 4 bytes, of which 3 are used.
    const std::size_t stride =
        ((static_cast<std::size_t>(bmp.width) * bmp.bit_count + 31) / 32) * 4;
    const std::size_t offset = 54 + entries * 4 + bmp.gap;
    const std::size_t rows = static_cast<std::size_t>(bmp.height);
    std::vector<std::uint8_t> out(offset + stride * rows, 0);
    put_bmp_headers(out, bmp, offset, entries, 0, static_cast<std::uint32_t>(stride * rows));
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (!bmp.colours.empty()) {
            put32(out, 54 + i * 4, bmp.colours[i % bmp.colours.size()]);
            continue;
        }
        // 37 is odd, so 256 entries get 256 different greys: entry 0 is 255, entry 1 is 218, entry
        // 7 wraps to 252. The fourth byte of an entry stays 0.
        std::uint8_t grey = static_cast<std::uint8_t>(255 - (i * 37) % 256);
        out[54 + i * 4] = grey;
        out[54 + i * 4 + 1] = grey;
        out[54 + i * 4 + 2] = grey;
    }
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t stored = bmp.top_down ? y : rows - 1 - y;
        std::uint8_t* row = out.data() + offset + stored * stride;
        // The whole row takes the padding value first and the used bytes are then cleared, which
        // leaves it only behind the pixels.
        for (std::size_t b = 0; b < stride; ++b) row[b] = bmp.padding_byte;
        const std::size_t used = (static_cast<std::size_t>(bmp.width) * bmp.bit_count + 7) / 8;
        for (std::size_t b = 0; b < used; ++b) row[b] = 0;
        if (bmp.bit_count != 1 && bmp.bit_count != 4 && bmp.bit_count != 8) continue;
        for (std::size_t x = 0; x < static_cast<std::size_t>(bmp.width); ++x) {
            const std::size_t i = y * static_cast<std::size_t>(bmp.width) + x;
            const std::uint8_t v = i < bmp.indices.size() ? bmp.indices[i] : 0;
            const std::size_t bit = x * bmp.bit_count;
            // The leftmost pixel takes the highest bits: at depth 4, x = 0 shifts by 4 and x = 1
            // by 0. The mask drops index bits that do not fit the depth.
            const unsigned shift = static_cast<unsigned>(8 - bit % 8 - bmp.bit_count);
            const unsigned mask = (0xFFu >> (8 - bmp.bit_count)) << shift;
            row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) |
                                                     ((static_cast<unsigned>(v) << shift) & mask));
        }
    }
    return out;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> make_true_colour_bmp(const TestTrueColourBmp& bmp) {
    const std::size_t bytes_per_pixel = bmp.bit_count / 8u;
    const std::size_t stride = ((static_cast<std::size_t>(bmp.width) * bmp.bit_count + 31) / 32) * 4;
    const bool masks_behind = bmp.compression == 3 && bmp.header_size == 40;
    // Three 4-byte masks stand between a 40-byte header and the rows, so these start at 66; a
    // 108-byte header has them inside, and rows start at 122.
    const std::size_t offset = 14 + bmp.header_size + (masks_behind ? 12 : 0);
    const std::size_t rows = static_cast<std::size_t>(bmp.height);
    std::vector<std::uint8_t> out(offset + stride * rows, 0);
    TestBmp facts;
    facts.width = bmp.width;
    facts.height = bmp.height;
    facts.top_down = bmp.top_down;
    facts.bit_count = bmp.bit_count;
    put_bmp_headers(out, facts, offset, 0, bmp.compression, static_cast<std::uint32_t>(stride * rows));
    // Must follow put_bmp_headers, which has just written 40 here.
    put32(out, 14, bmp.header_size);
    if (bmp.compression == 3) {
        // Byte 54 is right for both layouts, as it is where the first 40 header bytes end. A
        // fourth mask behind a 40-byte header would land on the first pixels at 66.
        for (std::size_t i = 0; i < (bmp.header_size >= 56 ? 4u : 3u); ++i) put32(out, 54 + 4 * i, bmp.masks[i]);
    }
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t stored = bmp.top_down ? y : rows - 1 - y;
        std::uint8_t* row = out.data() + offset + stored * stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(bmp.width); ++x) {
            // Unlike the indices of make_bmp, missing pixels are not read as 0: the vector must
            // hold width * height values.
            const std::uint32_t value = bmp.pixels[y * static_cast<std::size_t>(bmp.width) + x];
            for (std::size_t b = 0; b < bytes_per_pixel; ++b) {
                // Low byte first, so 0xRRGGBB at 24 bits is stored as blue, green, red.
                row[x * bytes_per_pixel + b] = static_cast<std::uint8_t>(value >> (8 * b));
            }
        }
    }
    return out;
}
