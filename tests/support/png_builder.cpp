/*
 * Makes PNG files for tests in two ways: make_png packs samples into rows and lets libspng encode
 * them, while png_from_chunks joins a list of chunks by hand. png_chunks splits a file into that
 * same list, so a test can encode a picture, take it apart, alter or reorder its chunks and join
 * them again. The checksums are computed anew on joining, so an altered chunk still carries one
 * that fits.
 */
#include "support/png_builder.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>

unsigned png_channels(std::uint8_t colour_type) {
    switch (colour_type) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            // Greyscale (0) and palette (3) have one sample per pixel; an unknown type is counted
            // the same way.
            return 1;
    }
}

namespace {

// Rows as the file stores them: samples packed from the high bit at
// depths below 8, big-endian at 16.
std::vector<std::uint8_t> packed_rows(const TestPng& png) {
    const std::size_t per_row = std::size_t{png.width} * png_channels(png.colour_type);
    // Each row starts on a whole byte, so the bits are rounded up: 5 samples of 2 bits are 10
    // bits, and (10 + 7) / 8 gives 2 bytes.
    const std::size_t stride = (per_row * png.bit_depth + 7) / 8;
    std::vector<std::uint8_t> out(stride * png.height, 0);
    for (std::size_t y = 0; y < png.height; ++y) {
        std::uint8_t* row = out.data() + y * stride;
        for (std::size_t i = 0; i < per_row; ++i) {
            // Too few samples throw here instead of reading past the end; surplus ones are
            // ignored.
            const std::uint16_t v = png.samples.at(y * per_row + i);
            if (png.bit_depth == 16) {
                row[2 * i] = static_cast<std::uint8_t>(v >> 8);
                row[2 * i + 1] = static_cast<std::uint8_t>(v);
            } else if (png.bit_depth == 8) {
                row[i] = static_cast<std::uint8_t>(v);
            } else {
                const std::size_t bit = i * png.bit_depth;
                // At depth 2, sample 5 starts at bit 10: byte 1, bit 2 from the top, so the shift
                // is 8 - 2 - 2 = 4.
                const unsigned shift = 8 - png.bit_depth - static_cast<unsigned>(bit % 8);
                // The bytes start at zero, so OR is enough to add a sample. A value must fit the
                // depth, or its upper bits run into the sample before it.
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v << shift));
            }
        }
    }
    return out;
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

// One code is carried through the steps: after the first failure the later ones are skipped, and
// the error is reported once at the end. The caller then gets an empty file and a failed test.
std::vector<std::uint8_t> make_png(const TestPng& png) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    EXPECT_NE(ctx, nullptr);
    if (ctx == nullptr) return {};
    // Without this option the encoder keeps no buffer of its own to fetch afterwards.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = png.width;
    ihdr.height = png.height;
    ihdr.bit_depth = png.bit_depth;
    ihdr.color_type = png.colour_type;
    ihdr.interlace_method = png.interlaced ? 1 : 0;
    // The header comes first, since the palette and transparency are judged by its colour type.
    int code = spng_set_ihdr(ctx, &ihdr);
    if (code == 0 && !png.palette.empty()) {
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(png.palette.size());
        for (std::size_t i = 0; i < png.palette.size(); ++i) {
            // Palette colours are 0xRRGGBB: 0xAA5500 gives red AA, green 55 and blue 00. The array
            // in plte holds 256 entries, so the palette may have no more.
            plte.entries[i].red = static_cast<std::uint8_t>(png.palette[i] >> 16);
            plte.entries[i].green = static_cast<std::uint8_t>(png.palette[i] >> 8);
            plte.entries[i].blue = static_cast<std::uint8_t>(png.palette[i]);
        }
        code = spng_set_plte(ctx, &plte);
    }
    // Set after the palette, as tRNS follows PLTE in a PNG.
    if (code == 0 && (!png.palette_alpha.empty() || !png.colour_key.empty())) {
        spng_trns trns{};
        trns.n_type3_entries = static_cast<std::uint32_t>(png.palette_alpha.size());
        for (std::size_t i = 0; i < png.palette_alpha.size(); ++i) trns.type3_alpha[i] = png.palette_alpha[i];
        // One key value is a grey level and three are red, green and blue; with another count
        // these fields stay zero.
        if (png.colour_key.size() == 1) trns.gray = png.colour_key[0];
        if (png.colour_key.size() == 3) {
            trns.red = png.colour_key[0];
            trns.green = png.colour_key[1];
            trns.blue = png.colour_key[2];
        }
        code = spng_set_trns(ctx, &trns);
    }
    std::vector<std::uint8_t> rows = packed_rows(png);
    // The raw format takes rows laid out as in the file, which is why packed_rows stores 16-bit
    // samples big-endian. Finalizing also writes the closing chunk.
    if (code == 0) code = spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE);
    std::vector<std::uint8_t> out;
    if (code == 0) {
        std::size_t size = 0;
        void* bytes = spng_get_png_buffer(ctx, &size, &code);
        if (bytes != nullptr) {
            const std::uint8_t* b = static_cast<const std::uint8_t*>(bytes);
            out.assign(b, b + size);
            // The buffer now belongs to the caller and is freed with free; it is not released with
            // the context.
            std::free(bytes);
        }
    }
    EXPECT_EQ(code, 0) << "libspng cannot write the test PNG: " << spng_strerror(code);
    spng_ctx_free(ctx);
    return out;
}

std::vector<PngChunk> png_chunks(const std::vector<std::uint8_t>& file) {
    std::vector<PngChunk> chunks;
    // The 8 bytes of the signature are skipped without being compared.
    std::size_t at = 8;
    // A chunk takes at least 12 bytes: 4 each for length, type and checksum.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = be32(file.data() + at);
        // The loop condition keeps this subtraction from going below zero, and adding length to at
        // instead could wrap where size_t has 32 bits. A chunk that is cut off ends the list;
        // those before it are returned.
        if (length > file.size() - at - 12) break;
        PngChunk chunk;
        chunk.type.assign(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        chunk.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        chunks.push_back(std::move(chunk));
        // An IHDR at 8 with 13 bytes of data leads to 8 + 12 + 13 = 33. The checksum is passed
        // over unread.
        at += 12 + std::size_t{length};
    }
    return chunks;
}

// Inverting at both ends lets calls be chained: the result for one piece, passed as crc with the
// next, gives the checksum of both together.
std::uint32_t png_crc(const std::uint8_t* bytes, std::size_t count, std::uint32_t crc) {
    crc = ~crc;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<std::uint8_t> png_from_chunks(const std::vector<PngChunk>& chunks) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const PngChunk& chunk : chunks) {
        // The length counts the data alone, without type and checksum.
        append32(out, static_cast<std::uint32_t>(chunk.data.size()));
        // An index rather than a pointer, because the vector may move as it grows. The checksum
        // runs from here, over type and data but not the length.
        const std::size_t type_at = out.size();
        for (char c : chunk.type) out.push_back(static_cast<std::uint8_t>(c));
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        append32(out, png_crc(out.data() + type_at, out.size() - type_at));
    }
    return out;
}
