/*
 * Makes BMP files in less common forms for tests, and decodes run-length data into one buffer to
 * compare with. encode_rle turns indices into a stream whose choice of codes depends on a seed,
 * and make_rle_bmp puts headers and a palette before it. make_os2_bmp takes the rows of make_bmp
 * and gives them a 12-byte header instead. decode_rle_whole runs the row-by-row decoder and
 * collects its rows through gather_row.
 */
#include "support/bmp_variants.h"

#include <cstring>
#include <random>
#include <utility>

#include "input/rle_decoder.h"
#include "support/bmp_builder.h"

namespace {

// A view of top-row-first indices by stored row, bottom first. It holds a reference, so the vector
// has to outlive it.
struct Picture {
    const std::vector<std::uint8_t>& indices;
    std::int32_t width;
    std::int32_t height;

    // Stored row r (0 is the bottom), column x.
    std::uint8_t at(std::int32_t r, std::int32_t x) const {
        // With height 4, stored row 0 reads picture row 3. Indices beyond the end of a short
        // vector count as 0.
        const std::size_t i = static_cast<std::size_t>(height - 1 - r) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        return i < indices.size() ? indices[i] : 0;
    }
    bool zero(std::int32_t r, std::int32_t from, std::int32_t to) const {
        for (std::int32_t x = from; x < to; ++x) {
            if (at(r, x) != 0) return false;
        }
        return true;
    }
    // True when all pixels still to be stored, from column x of row r through the last row, are 0.
    bool zero_from(std::int32_t r, std::int32_t x) const {
        if (!zero(r, x, width)) return false;
        for (std::int32_t row = r + 1; row < height; ++row) {
            if (!zero(row, 0, width)) return false;
        }
        return true;
    }
};

}  // namespace

// Seed 0 uses encoded runs and row ends only: one 8-bit row 5 5 5 0 gives 03 05, 01 00, 00 00, 00
// 01. Any other seed mixes in early ends, deltas and absolute runs. The codes differ, but the
// picture they describe is the same, because only zero pixels are ever skipped.
std::vector<std::uint8_t> encode_rle(const std::vector<std::uint8_t>& indices, std::int32_t width,
                                     std::int32_t height, std::uint16_t depth, std::uint32_t seed) {
    const Picture pic{indices, width, height};
    const std::uint8_t mask = depth == 8 ? 0xFF : 0x0F;
    std::mt19937 random(seed);
    // Each call draws a number unless the seed is 0, so adding or reordering calls changes the
    // stream that a given seed produces.
    auto chance = [&](unsigned in) { return seed != 0 && random() % in == 0; };
    std::vector<std::uint8_t> out;
    std::int32_t r = 0;
    std::int32_t x = 0;
    while (r < height) {
        // A row may also end early when its remaining pixels are 0, as pixels that no code sets
        // decode to 0.
        if (x == width || (x > 0 && chance(8) && pic.zero(r, x, width))) {
            if (pic.zero_from(r, x) && chance(2)) break;  // the rest stays 0
            out.insert(out.end(), {0, 0});
            ++r;
            x = 0;
            continue;
        }
        const std::int32_t left = width - x;
        // A delta over zeros, within the row or up to the same column above.
        std::int32_t zeros = 0;
        while (zeros < left && zeros < 255 && pic.at(r, x + zeros) == 0) ++zeros;
        if (zeros > 0 && chance(3)) {
            // Moving up one row skips the rest of this row and the first x pixels of the next, so
            // both have to be 0.
            if (zeros == left && r + 1 < height && pic.zero(r + 1, 0, x) && chance(2)) {
                out.insert(out.end(), {0, 2, 0, 1});
                ++r;
            } else {
                // The step is 1 to zeros; the scan above stops at 255 because the step has to fit
                // one byte.
                const auto dx = static_cast<std::uint8_t>(1 + random() % static_cast<unsigned>(zeros));
                out.insert(out.end(), {0, 2, dx, 0});
                x += dx;
            }
            continue;
        }
        if (left >= 3 && chance(3)) {
            // Lengths run from 3 to the smaller of left and 255. After a zero byte, the values 0,
            // 1 and 2 mean end of row, end of picture and delta, so they cannot be lengths.
            const std::int32_t n = 3 + static_cast<std::int32_t>(random() % static_cast<unsigned>(
                                                                     (left < 255 ? left : 255) - 2));
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(n));
            std::size_t bytes = 0;
            for (std::int32_t i = 0; i < n; ++i) {
                const std::uint8_t v = pic.at(r, x + i) & mask;
                if (depth == 8) {
                    out.push_back(v);
                    // At depth 4 two pixels share a byte, the first in the high nibble: 1 2 3
                    // becomes 12 3B.
                    ++bytes;
                } else if (i % 2 == 0) {
                    // The low nibble of a last, odd pixel is not part of the picture.
                    out.push_back(static_cast<std::uint8_t>(v << 4 | (i + 1 == n ? 0x0B : 0)));
                    ++bytes;
                } else {
                    out.back() = static_cast<std::uint8_t>(out.back() | v);
                }
            }
            // Absolute runs fill whole 16-bit words: three pixels at depth 8 take a fourth byte,
            // which is no pixel.
            if (bytes % 2 != 0) out.push_back(0xEE);
            x += n;
            continue;
        }
        // An encoded run: one value, or at depth 4 two that take turns.
        const std::uint8_t a = pic.at(r, x) & mask;
        // At depth 4 the pixels 1 2 1 2 make one run, 04 12: even positions have to match a, odd
        // ones b.
        const std::uint8_t b = left > 1 ? pic.at(r, x + 1) & mask : 0;
        std::int32_t n = 1;
        while (n < left && n < 255 && (pic.at(r, x + n) & mask) == ((depth == 8 || n % 2 == 0) ? a : b)) ++n;
        // A shortened run loses nothing, since the next pass starts at the first pixel left out.
        if (chance(4)) n = 1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(n));
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(depth == 8 ? a : static_cast<std::uint8_t>(a << 4 | (n > 1 ? b : 0)));
        x += n;
    }
    out.insert(out.end(), {0, 1});
    return out;
}

std::vector<std::uint8_t> make_rle_bmp(const TestBmp& bmp, std::uint32_t seed) {
    const std::vector<std::uint8_t> stream = encode_rle(bmp.indices, bmp.width, bmp.height, bmp.bit_count, seed);
    std::uint32_t entries = bmp.palette_entries != 0 ? bmp.palette_entries : 1u << bmp.bit_count;
    // 54 is the 14-byte file header plus the 40-byte information header; 16 palette entries
    // without a gap put the stream at 118.
    const std::size_t offset = 54 + entries * 4 + bmp.gap;
    std::vector<std::uint8_t> out(offset, 0);
    out.insert(out.end(), stream.begin(), stream.end());
    // Called once the stream is appended, because put_bmp_headers expects out at its full size.
    put_bmp_headers(out, bmp, offset, entries, bmp.bit_count == 8 ? 1 : 2, static_cast<std::uint32_t>(stream.size()));
    for (std::uint32_t i = 0; i < entries; ++i) {
        // 17 spreads 16 entries evenly over 0 to 255; from entry 16 on the product wraps, so 16
        // gives 272, stored as 16.
        const auto grey = static_cast<std::uint8_t>(i * 17);
        out[54 + i * 4] = out[54 + i * 4 + 1] = out[54 + i * 4 + 2] = grey;
    }
    return out;
}

std::vector<std::uint8_t> make_os2_bmp(const TestBmp& bmp) {
    const std::vector<std::uint8_t> plain = make_bmp(bmp);
    std::uint32_t entries = bmp.palette_entries != 0 ? bmp.palette_entries : 1u << bmp.bit_count;
    // Has to match the layout of make_bmp, since the rows are cut out from here on. For 16 entries
    // without a gap they move from 118 to 74: the header is 28 bytes shorter and each entry takes
    // 3 bytes, not 4.
    const std::size_t old_offset = 54 + entries * 4 + bmp.gap;
    const std::size_t offset = 26 + entries * 3 + bmp.gap;
    std::vector<std::uint8_t> out(offset, 0);
    out.insert(out.end(), plain.begin() + static_cast<std::ptrdiff_t>(old_offset), plain.end());
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    put32(out, 10, static_cast<std::uint32_t>(offset));
    put32(out, 14, 12);
    put16(out, 18, static_cast<std::uint32_t>(bmp.width));
    put16(out, 20, static_cast<std::uint32_t>(bmp.height));
    put16(out, 22, 1);
    put16(out, 24, bmp.bit_count);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const auto grey = static_cast<std::uint8_t>(i * 17);
        out[26 + i * 3] = out[26 + i * 3 + 1] = out[26 + i * 3 + 2] = grey;
    }
    return out;
}

namespace {

// The context handed through the decoder to gather_row; it points to the buffer without owning it.
struct Gathered {
    std::vector<std::uint8_t>* pixels;
    std::int32_t height;
    std::size_t row_bytes;
};

Status gather_row(void* context, std::int32_t stored_row, const unsigned char* row) {
    const Gathered& whole = *static_cast<const Gathered*>(context);
    // Turns the bottom-first row number into a top-first one: with height 4, stored row 0 lands in
    // row 3.
    const auto y = static_cast<std::size_t>(whole.height - 1 - stored_row);
    std::memcpy(whole.pixels->data() + y * whole.row_bytes, row, whole.row_bytes);
    return STATUS_OK;
}

}  // namespace

Status decode_rle_whole(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                        std::int32_t depth, std::vector<std::uint8_t>* pixels, Diagnosis* diagnosis) {
    // Cleared first and filled only on success, so a failed decode leaves the caller an empty
    // vector.
    pixels->clear();
    std::vector<std::uint8_t> whole;
    Gathered gathered{&whole, height, 0};
    // Negative sizes would become huge as size_t, so the buffer then stays empty, while the
    // decoder still gets the values as given.
    if (width >= 0 && height >= 0 && depth > 0) {
        // Rows are packed to whole bytes without further padding: 5 pixels at depth 4 take 3
        // bytes.
        gathered.row_bytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;
        whole.assign(gathered.row_bytes * static_cast<std::size_t>(height), 0);
    }
    const Status status = decode_rle_rows(data, size, width, height, depth, gather_row, &gathered, diagnosis);
    if (status == STATUS_OK) *pixels = std::move(whole);
    return status;
}
