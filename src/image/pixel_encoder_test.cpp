/*
 * Checks the bytes that rows of palette indices turn into, in two ways. Small pictures are packed,
 * driven through the encoder row by row and compared with fixed bytes, with a guard area behind
 * the buffer to catch overruns. Random rows are then encoded twice, once packed and once at one
 * byte an index, and the two buffers must match; the two forms run through different loops, so
 * each loop checks the other. Both ways rely on zero-filled buffers of the mode's size and on
 * finish_rows after the last row.
 */
#include "image/pixel_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/mode_rules.h"
#include "support/image_testing.h"

namespace {

// Holds one index per byte whatever depth says; depth only decides how pack squeezes them and
// which encoder loop reads them.
struct Picture {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;
    Bytes indices;  // top row first
};

struct Dot {
    std::int32_t x;
    std::int32_t y;
    std::uint8_t index;
};

// A picture of index 0 except for the given dots, so that a single pixel's place in the output can
// be read off the expected bytes.
Picture dots(std::int32_t width, std::int32_t height, std::int32_t depth, std::vector<Dot> set) {
    Picture p{width, height, depth, Bytes(static_cast<std::size_t>(width * height), 0)};
    for (const Dot& d : set) p.indices[static_cast<std::size_t>(d.y * width + d.x)] = d.index;
    return p;
}

// The height follows from the number of indices, so they must fill whole rows: 24 indices at width
// 8 make 3 rows.
Picture rows(std::int32_t width, std::int32_t depth, Bytes indices) {
    const std::int32_t height = static_cast<std::int32_t>(indices.size()) / width;
    return Picture{width, height, depth, std::move(indices)};
}

Bytes filled(std::size_t size, std::uint8_t fill, std::vector<std::pair<std::size_t, std::uint8_t>> set = {}) {
    Bytes out(size, fill);
    for (const auto& [at, value] : set) out[at] = value;
    return out;
}

Bytes repeat(const char* text, int times) {
    Bytes one = hex(text);
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), one.begin(), one.end());
    return out;
}

// Packs the indices like a BMP row at the picture's depth, left pixel high.
Bytes pack(const Picture& p) {
    // Pictures here are 4 or 8 bits deep. The indices are packed as one run with no padding
    // between rows, which still starts each row on a byte because every width is even. At 4 bits,
    // indices 1 and 2 become the byte 12 hex.
    const std::size_t per_byte = static_cast<std::size_t>(8 / p.depth);
    Bytes out((p.indices.size() + per_byte - 1) / per_byte, 0);
    for (std::size_t i = 0; i < p.indices.size(); ++i) {
        if (p.depth == 8) {
            out[i] = p.indices[i];
        } else {
            out[i / 2] = static_cast<std::uint8_t>(out[i / 2] | ((p.indices[i] & 0x0F) << (i % 2 == 0 ? 4 : 0)));
        }
    }
    return out;
}

// Only writes within these 16 bytes past the end are noticed, and only if they change the guard
// value.
constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kGuardByte = 0xEE;

// The picture's rows, top row first, through the encoder as the conversion
// drives it: each row as it comes, then the end of the rows.
void encode_rows(const ConvertOptions& options, const Picture& p, unsigned char* data) {
    const auto width = static_cast<std::size_t>(p.width);
    const auto height = static_cast<std::size_t>(p.height);
    const auto depth = static_cast<unsigned>(p.depth);
    const RowEncoder encoder = row_encoder(options, width, height, data);
    const Bytes packed = pack(p);
    // Must agree with the way pack lays the rows out: 12 indices at 4 bits take 6 bytes, so row 1
    // starts at byte 6.
    const std::size_t row_bytes = (width * depth + 7) / 8;
    for (std::size_t y = 0; y < height; ++y) encode_row(encoder, y, packed.data() + y * row_bytes, depth);
    finish_rows(encoder);
}

// Encodes into a zero-filled buffer of the mode's size followed by guard
// bytes; a write past the data shows in the guard.
Bytes encode(unsigned mode, unsigned order, const Picture& p) {
    const std::size_t size = static_cast<std::size_t>(mode_data_size(static_cast<Mode>(mode), p.width, p.height));
    // The zero fill is part of the encoder's contract: finish_rows sets only the mask bytes of a
    // sprite's filler rows, and the 4-bit mask loop leaves the low half of a last half-used byte
    // untouched.
    Bytes data(size + kGuard, 0);
    for (std::size_t i = size; i < data.size(); ++i) data[i] = kGuardByte;
    encode_rows(options_for(mode, order), p, data.data());
    for (std::size_t i = size; i < data.size(); ++i) EXPECT_EQ(data[i], kGuardByte) << "write past the data";
    data.resize(size);
    return data;
}

struct Case {
    const char* name;
    unsigned mode;
    Picture picture;
    Bytes order0;
    Bytes order1;  // empty: not looked at
};

TEST(EncodeRows, WorkedExamplesInBothOrders) {
    // In pairs of bits, 0 1 2 3 is 00 01 10 11, or 1B; 4 has no grey level and gives 00, so 4 3 2
    // 1 is 39. The reversed order makes them E4 and 06, with 4 still 00. The mask clears only the
    // fifth bit: F7.
    const Bytes row_01234321 = {0, 1, 2, 3, 4, 3, 2, 1};
    // Two rows of 12. The first has its non-grey indices at x = 4, 5 and 10, so its mask is F3 D0;
    // the low half of the second mask byte belongs to no pixel and stays 0.
    Bytes twelve = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 15, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    // The leftmost pixel goes to bit 0. In the first row the high bits are set at x = 2, 3, 6 and
    // 7 (CC), the low bits at 1, 3, 6 and 7 (CA), and the mask at 4 and 5 (30).
    Bytes tile = {0, 1, 2, 3, 4, 5, 3, 3,  //
                  3, 0, 0, 0, 0, 0, 0, 0,  //
                  4, 0, 0, 0, 0, 0, 0, 0,  //
                  0, 0, 0, 0, 0, 0, 0, 3};
    // Rows 4 to 6 become index 0 and row 7 index 4, which puts plain opaque rows next to a fully
    // transparent one.
    tile.resize(56, 0);
    tile.resize(64, 4);
    // Places follow from the layout. The icon's dot at (5, 2) lies in byte 2 * 8 + 5 / 4 = 17,
    // second pair of bits, hence 10 hex. In the 16 x 16 sprite, (1, 9) is in tile 2, row 1: bytes
    // 51 to 53, and value 1 sets only the low-bit byte, 52, to 02. In the 1-bit mode an index past
    // 3 is not transparent but counts as 1.
    const Case cases[] = {
        {"1-bit", 1, rows(8, 8, {0, 1, 2, 3, 4, 0, 0, 7}), hex("79"), hex("86")},
        {"1-bit 16 x 2", 1, dots(16, 2, 4, {{1, 0, 1}, {15, 0, 15}, {0, 1, 9}}), hex("40 01 80 00"), {}},
        {"1-bit indices of 4 and more count as 1", 1, rows(16, 8, filled(16, 200)), hex("FF FF"), hex("00 00")},
        {"2-bit", 2, rows(8, 4, row_01234321), hex("1B 39"), hex("E4 06")},
        {"2-bit with mask", 3, rows(8, 4, row_01234321), hex("1B 39 F7"), hex("E4 06 F7")},
        {"2-bit with mask, transparent row", 3, rows(8, 8, [] {
             Bytes b(8, 4);
             b.resize(16, 0);
             return b;
         }()),
         hex("00 00 00 00 00 FF"), hex("00 00 FF FF 00 FF")},
        {"2-bit with mask, width 12", 3, rows(12, 4, twelve), hex("1B 01 B0 00 00 03 F3 D0 7F F0"), {}},
        {"icon", 4, dots(32, 32, 4, {{5, 2, 1}}), filled(256, 0x00, {{17, 0x10}}), filled(256, 0xFF, {{17, 0xEF}})},
        {"icon at 8 bits", 4, dots(32, 32, 8, {{5, 2, 1}, {6, 2, 200}}), filled(256, 0x00, {{17, 0x10}}),
         filled(256, 0xFF, {{17, 0xE3}})},
        {"sprite tile", 5, rows(8, 4, tile),
         hex("CC CA 30  01 01 00  00 00 01  80 80 00  00 00 00  00 00 00  00 00 00  00 00 FF"),
         hex("03 05 30  FE FE 00  FE FE 01  7F 7F 00  FF FF 00  FF FF 00  FF FF 00  00 00 FF")},
        {"sprite tile order", 5, dots(16, 16, 8, {{8, 0, 3}, {1, 9, 1}, {15, 15, 4}}),
         filled(96, 0x00, {{24, 0x01}, {25, 0x01}, {52, 0x02}, {95, 0x80}}), {}},
        {"sprite of transparent pixels", 5, rows(8, 8, filled(64, 200)), repeat("00 00 FF", 8),
         repeat("00 00 FF", 8)},
        {"sprite of index 0", 5, rows(8, 4, filled(64, 0)), repeat("00 00 00", 8), repeat("FF FF 00", 8)},
        // The rows that fill the last tile row are transparent.
        {"sprite 8 x 3", 5, rows(8, 4, filled(24, 3)), [] {
             Bytes b = repeat("FF FF 00", 3);
             Bytes rest = repeat("00 00 FF", 5);
             b.insert(b.end(), rest.begin(), rest.end());
             return b;
         }(),
         [] {
             Bytes b = repeat("00 00 00", 3);
             Bytes rest = repeat("00 00 FF", 5);
             b.insert(b.end(), rest.begin(), rest.end());
             return b;
         }()},
        {"sprite 16 x 9", 5, dots(16, 9, 4, {{9, 8, 2}}), [] {
             Bytes b(48, 0);  // tiles 0 and 1
             for (const char* tile_row_1 : {"00 00 00", "02 00 00"}) {
                 Bytes drawn = hex(tile_row_1);
                 Bytes added = repeat("00 00 FF", 7);
                 b.insert(b.end(), drawn.begin(), drawn.end());
                 b.insert(b.end(), added.begin(), added.end());
             }
             return b;
         }(),
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.mode, 0, c.picture), c.order0) << c.name << ", order 0";
        if (!c.order1.empty()) {
            EXPECT_EQ(encode(c.mode, 1, c.picture), c.order1) << c.name << ", order 1";
        }
    }
}

TEST(EncodeRows, AnEmptyPictureLeavesTheDataAlone) {
    for (unsigned mode : {1u, 2u, 3u, 5u}) {
        // At width 0 the row loop still runs eight times with a pointer to no bytes, so encode_row
        // has to return before reading. At height 0 no row is sent, and finish_rows finds no tile
        // row to fill.
        for (const Picture& p : {Picture{0, 8, 8, {}}, Picture{8, 0, 4, {}}}) {
            unsigned char data[4] = {0xEE, 0xEE, 0xEE, 0xEE};
            encode_rows(options_for(mode, 1), p, data);
            for (unsigned char b : data) EXPECT_EQ(b, 0xEE) << "mode " << mode;
        }
    }
}

// Rows packed at 1 or 2 bits (an indexed PNG's) encode as the same indices
// one byte each do, in every mode and order, whether the encoder copies the
// row or takes it pixel by pixel.
TEST(EncodeRow, PackedRowsOfEveryDepthGiveTheBytesOfTheirSpreadTwins) {
    // A fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (unsigned depth : {1u, 2u, 4u}) {
        for (unsigned mode = 1; mode <= 5; ++mode) {
            for (unsigned order = 0; order <= 1; ++order) {
                // Width 12 leaves half a mask byte in mode 3 and, at 1 bit, makes a group of four
                // pixels start in the middle of a byte. Width 24 is an odd number of tiles, three,
                // which leaves one over after a pair.
                const std::size_t width = mode == 4 ? 32 : (mode == 2 || mode == 3 ? 12 : 24);
                // A height of 11 leaves a sprite five rows short of its second tile row, so
                // finish_rows has work to do.
                const std::size_t height = mode == 4 ? 32 : 11;
                const ConvertOptions options = options_for(mode, order);
                const std::size_t size = static_cast<std::size_t>(
                    mode_data_size(static_cast<Mode>(mode), static_cast<std::int32_t>(width),
                                   static_cast<std::int32_t>(height)));
                Bytes packed_data(size, 0), spread_data(size, 0);
                const RowEncoder packed = row_encoder(options, width, height, packed_data.data());
                const RowEncoder spread = row_encoder(options, width, height, spread_data.data());
                for (std::size_t y = 0; y < height; ++y) {
                    Bytes indices(width), row((width * depth + 7) / 8, 0);
                    for (std::size_t x = 0; x < width; ++x) {
                        // Depths 1 and 2 can only yield grey levels; depth 4 also draws 4 to 15,
                        // which have none.
                        indices[x] = static_cast<std::uint8_t>(random() % (1u << depth));
                        const std::size_t bit = x * depth;
                        // Puts the left pixel in the high bits. At depth 2, x = 5 starts at bit
                        // 10: byte 1, shifted left by 8 - 2 - 2 = 4. The OR needs the row to start
                        // out zeroed.
                        row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | indices[x] << (8 - depth - bit % 8));
                    }
                    // The rows come bottom first: any order will do.
                    encode_row(packed, height - 1 - y, row.data(), depth);
                    encode_row(spread, height - 1 - y, indices.data(), 8);
                }
                finish_rows(packed);
                finish_rows(spread);
                // Depth 1 in mode 1 and depth 2 in modes 2 to 4 take the encoder's row copy; the
                // other pairs of depth and mode take its pixel loops.
                EXPECT_EQ(packed_data, spread_data) << "depth " << depth << ", mode " << mode << ", order " << order;
            }
        }
    }
}

// Rows of one byte an index take a path of eight pixels at a time; rows of
// 4 bits take the pixel loops. The encoder tells only "a grey level" from
// "none", so an 8-bit row and its 4-bit twin (each index past 3 written as
// one of 4 to 15) must encode alike, whatever the mix of indices and width.
TEST(EncodeRow, RowsOfBytesGiveTheBytesOfTheirFourBitTwins) {
    struct Mix {
        const char* name;
        unsigned greys_in_16;  // how many pixels in 16 have an index of 0 to 3
        std::uint8_t least;    // the least index past 3 drawn
    };
    // The mixes stress the test for a grey level: index 4 is the first without one, and high
    // indices such as 252 have zeros in their low two bits just as index 0 has.
    const Mix mixes[] = {
        {"greys only", 16, 4},
        {"greys and any index", 12, 4},
        {"greys and high indices", 8, 128},
        {"half greys, half index 4", 8, 4},
        {"no greys", 0, 4},
        {"no greys, high indices", 0, 252},
    };
    struct Shape {
        unsigned mode;
        std::size_t width_step;  // the widths of the mode: multiples of this
        std::size_t most_width;
    };
    // Stepping through the widths gives both odd and even counts of output bytes and tiles, so
    // loops that work in pairs run with and without a leftover. The icon has its one width, 32.
    const Shape shapes[] = {{1, 8, 72}, {2, 4, 44}, {3, 4, 44}, {4, 32, 32}, {5, 8, 72}};
    std::mt19937 random(29);
    for (const Shape& shape : shapes) {
        for (const Mix& mix : mixes) {
            for (std::size_t width = shape.width_step; width <= shape.most_width; width += shape.width_step) {
                for (unsigned order = 0; order <= 1; ++order) {
                    const std::size_t height = shape.mode == 4 ? 32 : 11;
                    const ConvertOptions options = options_for(shape.mode, order);
                    const std::size_t size = static_cast<std::size_t>(
                        mode_data_size(static_cast<Mode>(shape.mode), static_cast<std::int32_t>(width),
                                       static_cast<std::int32_t>(height)));
                    Bytes byte_data(size, 0), nibble_data(size, 0);
                    const RowEncoder bytes = row_encoder(options, width, height, byte_data.data());
                    const RowEncoder nibbles = row_encoder(options, width, height, nibble_data.data());
                    for (std::size_t y = 0; y < height; ++y) {
                        Bytes indices(width), twin((width + 1) / 2, 0);
                        for (std::size_t x = 0; x < width; ++x) {
                            // With 16 the test always holds and with 0 it never does, which gives
                            // the pure mixes.
                            const bool grey = random() % 16 < mix.greys_in_16;
                            indices[x] = static_cast<std::uint8_t>(
                                grey ? random() % 4 : mix.least + random() % (256u - mix.least));
                            // Only the "half greys, half index 4" mix meets this condition; its
                            // other pixels are pinned to 4 instead of being drawn from 4 to 255.
                            if (mix.least == 4 && mix.greys_in_16 == 8 && !grey) indices[x] = 4;
                            // Any index past 3 lands in 4 to 15: 200 becomes 4 + 200 % 12 = 12. It
                            // stays non-zero, so the 1-bit mode still counts it as 1, and stays
                            // past 3, so the other modes still see no grey level.
                            const unsigned nibble = indices[x] < 4 ? indices[x] : 4 + indices[x] % 12;
                            twin[x / 2] = static_cast<std::uint8_t>(twin[x / 2] | nibble << (x % 2 == 0 ? 4 : 0));
                        }
                        encode_row(bytes, y, indices.data(), 8);
                        encode_row(nibbles, y, twin.data(), 4);
                    }
                    finish_rows(bytes);
                    finish_rows(nibbles);
                    // Compares the whole buffers, so a sprite's filler rows and the unused mask
                    // bits have to match as well.
                    EXPECT_EQ(byte_data, nibble_data) << "mode " << shape.mode << ", " << mix.name << ", width "
                                                      << width << ", order " << order;
                }
            }
        }
    }
}

}  // namespace
