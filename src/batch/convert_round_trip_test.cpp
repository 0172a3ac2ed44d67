// Random pictures through the whole image sequence, read back by a decoder
// of this test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "support/bmp_builder.h"
#include "support/image_testing.h"

namespace {

// The defaulted comparison looks at both members, so a transparent pixel must also carry the
// expected value, which is 0.
struct Pixel {
    unsigned value;  // grey level 0 to 3 (0 or 1 in mode 1)
    bool opaque;     // modes 3 and 5; always true otherwise
    bool operator==(const Pixel&) const = default;
};

// What the mode makes of a palette index.
Pixel expected(unsigned mode, unsigned order, unsigned index) {
    // Indices from 4 up have no grey level. For them 3 - index wraps around as unsigned, which
    // does no harm because level is used only where grey holds.
    const bool grey = index < 4;
    const unsigned level = order == 0 ? index : 3 - index;
    switch (mode) {
        case 1:
            // Any index but 0 counts as 1, and order 1 flips the result: index 5 gives 1 in order
            // 0 and 0 in order 1.
            return {(index != 0 ? 1u : 0u) ^ order, true};
        case 2:
        case 4:
            return {grey ? level : 0u, true};
        default:
            return {grey ? level : 0u, grey};
    }
}

// Bit 0 is the highest bit of the first byte; bit 10 is in byte base + 1, shifted down by 5.
unsigned bit_msb_first(const Bytes& b, std::size_t base, std::size_t bit) {
    return (b[base + bit / 8] >> (7 - bit % 8)) & 1u;
}

// Starts at the last byte, the most significant one, so the bytes 0C 00 read as 12. At most four
// bytes fit the result.
std::uint32_t le(const Bytes& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Decodes pixel (x, y) of an output file; also checks everything around
// the pixels (header, size, unused bits) once per file.
struct Decoder {
    unsigned mode;
    std::size_t w;
    std::size_t h;
    // Held by reference, so the converted bytes must outlive the decoder.
    const Bytes& file;

    // Pixels run on without row padding, but mask rows are rounded up to whole bytes: 12 x 2 in
    // mode 3 takes 6 + 2 * 2 = 10. Sprites round the height up to whole tiles, so 16 x 9 takes 3 *
    // 2 * 8 * 2 = 96.
    std::size_t data_size() const {
        switch (mode) {
            case 1: return w * h / 8;
            case 2: case 4: return w * h / 4;
            case 3: return w * h / 4 + h * ((w + 7) / 8);
            default: return 3 * (w / 8) * 8 * ((h + 7) / 8);
        }
    }
    std::size_t base() const { return mode <= 3 ? 20 : 0; }

    void check_frame() const {
        // The size is asserted first, since the later checks and the pixel decoding index the file
        // without a bounds check.
        ASSERT_EQ(file.size(), base() + data_size());
        if (mode <= 3) {
            EXPECT_EQ(le(file, 0, 4), 0x50424D50u);  // "PMBP"
            EXPECT_EQ(le(file, 4, 4), file.size());
            EXPECT_EQ(file[8], mode == 1 ? 1 : 2);
            EXPECT_EQ(file[9], mode == 3 ? 1 : 0);
            EXPECT_EQ(le(file, 10, 2), w);
            EXPECT_EQ(le(file, 12, 2), h);
            EXPECT_EQ(le(file, 14, 2), 0u);
            EXPECT_EQ(le(file, 16, 4), data_size());
        }
        if (mode == 3) {  // mask bits beyond the width stay clear
            const std::size_t row = (w + 7) / 8;
            for (std::size_t y = 0; y < h; ++y) {
                for (std::size_t x = w; x < 8 * row; ++x) {
                    EXPECT_EQ(bit_msb_first(file, 20 + w * h / 4 + y * row, x), 0u) << x << "," << y;
                }
            }
        }
        if (mode == 5) {  // the rows that complete the last tile row are transparent
            for (std::size_t y = h; y < 8 * ((h + 7) / 8); ++y) {
                for (std::size_t x = 0; x < w; ++x) EXPECT_EQ(sprite(x, y), (Pixel{0, false})) << x << "," << y;
            }
        }
    }

    // At width 16, pixel (9, 10) is in tile 1 * 2 + 1 = 3, row 2, so its three bytes start at 72 +
    // 6 = 78 and its bit is number 1. Bits count from the lowest here, and a set third bit means
    // transparent, the reverse of the mask in mode 3.
    Pixel sprite(std::size_t x, std::size_t y) const {
        const std::size_t row = 24 * ((y / 8) * (w / 8) + x / 8) + 3 * (y % 8);
        const unsigned c = static_cast<unsigned>(x % 8);
        const unsigned high = (file[row] >> c) & 1u;
        const unsigned low = (file[row + 1] >> c) & 1u;
        const unsigned transparent = (file[row + 2] >> c) & 1u;
        return {high * 2 + low, transparent == 0};
    }

    Pixel at(std::size_t x, std::size_t y) const {
        const std::size_t i = y * w + x;
        switch (mode) {
            case 1:
                return {bit_msb_first(file, 20, i), true};
            case 2:
            case 4:
            case 3: {
                // Four pixels share a byte, the leftmost in the top two bits: i = 17 is in byte 4,
                // shifted down by 4.
                const unsigned value = (file[base() + i / 4] >> (6 - 2 * (i % 4))) & 3u;
                if (mode != 3) return {value, true};
                const std::size_t mask = 20 + w * h / 4 + y * ((w + 7) / 8);
                return {value, bit_msb_first(file, mask, x) == 1};
            }
            default:
                return sprite(x, y);
        }
    }
};

// Draws only widths the mode accepts, from 0 up to 72, so that each picture must convert and empty
// ones are covered as well.
std::int32_t pick_width(unsigned mode, std::mt19937& rng) {
    if (mode == 4) return 32;
    const std::int32_t unit = (mode == 2 || mode == 3) ? 4 : 8;
    return unit * std::uniform_int_distribution<std::int32_t>(0, 72 / unit)(rng);
}

TEST(ConvertRoundTrip, EveryPixelComesBackAsTheModeSays) {
    constexpr int kPicturesPerMode = 150;
    for (unsigned mode = 1; mode <= 5; ++mode) {
        for (int seed = 1; seed <= kPicturesPerMode; ++seed) {
            // Seeds stay below 1000, so no two modes share a generator state. The draws below
            // depend on their order: a new one in the middle changes what follows it in the
            // picture.
            std::mt19937 rng(static_cast<std::uint32_t>(mode * 1000 + static_cast<unsigned>(seed)));
            // Gives 0 to n - 1; n must not be 0, as n - 1 would wrap around.
            auto below = [&rng](std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng); };
            TestBmp bmp;
            bmp.bit_count = below(2) == 0 ? 4 : 8;
            bmp.width = pick_width(mode, rng);
            bmp.height = mode == 4 ? 32 : static_cast<std::int32_t>(below(71));
            bmp.top_down = below(2) == 1;
            bmp.gap = below(3) == 0 ? 0 : below(50);
            bmp.padding_byte = static_cast<std::uint8_t>(below(256));
            bmp.palette_entries = below(4) == 0 ? 0 : 1 + below(256);
            for (std::uint32_t n = below(20); n > 0; --n) bmp.colours.push_back(static_cast<std::uint32_t>(rng()) & 0xFFFFFFu);
            const std::uint32_t indices = 1u << bmp.bit_count;
            bmp.indices.resize(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height));
            // Half the draws are kept to indices 0 to 3. Drawn evenly from 256, those would make
            // up just one pixel in 64, and the grey levels would hardly be tested.
            for (std::uint8_t& v : bmp.indices) v = static_cast<std::uint8_t>(below(2) == 0 ? below(4) : below(indices));
            const Bytes input = make_bmp(bmp);

            for (unsigned order : {0u, 1u}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", seed " + std::to_string(seed) + ", order " +
                             std::to_string(order) + ": " + std::to_string(bmp.width) + " x " +
                             std::to_string(bmp.height) + " at " + std::to_string(bmp.bit_count) + " bits" +
                             (bmp.top_down ? ", top-down" : ""));
                const Converted converted = convert_bytes(input, mode, order);
                ASSERT_EQ(converted.status, STATUS_OK);
                const Bytes& result = converted.bytes;

                const Decoder decoder{mode, static_cast<std::size_t>(bmp.width), static_cast<std::size_t>(bmp.height),
                                      result};
                decoder.check_frame();
                // A failed ASSERT leaves check_frame alone, not this test, so the test has to stop
                // here before decoding a file of the wrong size.
                if (testing::Test::HasFatalFailure()) return;
                // Stops after five wrong pixels in a conversion, so that one broken rule does not
                // flood the log.
                int wrong = 0;
                for (std::size_t y = 0; y < decoder.h && wrong < 5; ++y) {
                    for (std::size_t x = 0; x < decoder.w && wrong < 5; ++x) {
                        // The indices are in display order, top row first, even when the file
                        // stores its rows bottom-up.
                        const unsigned index = bmp.indices[y * decoder.w + x];
                        const Pixel want = expected(mode, order, index);
                        const Pixel got = decoder.at(x, y);
                        if (got == want) continue;
                        ++wrong;
                        ADD_FAILURE() << "pixel " << x << "," << y << " index " << index << ": value " << got.value
                                      << (got.opaque ? "" : " transparent") << ", want " << want.value
                                      << (want.opaque ? "" : " transparent");
                    }
                }
            }
        }
    }
}

}  // namespace
