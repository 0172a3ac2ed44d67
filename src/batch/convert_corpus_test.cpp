// A BMP written by another program: the expected bytes come from its own
// pixel rows, read here without the reader under test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "support/bmp_builder.h"
#include "support/corpus.h"
#include "support/image_testing.h"

namespace {

// Goes from the highest byte down, so the bytes 7C 00 00 00 give 124. The index is unchecked: the
// caller must know that all count bytes exist, and count may be at most 4.
std::uint32_t le(const Bytes& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

void put_le(Bytes& b, std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The .pgd that modes 2 and 3 call for, from a bottom-up 8-bit file.
Bytes expected_pgd(const Bytes& bmp, unsigned mode, unsigned order) {
    const std::size_t offset = le(bmp, 10, 4);
    const std::size_t w = le(bmp, 18, 4);
    const std::size_t h = le(bmp, 22, 4);
    // BMP rows are padded to a multiple of 4 bytes: a width of 125 would give 128, while 124 needs
    // no padding.
    const std::size_t stride = (w + 3) / 4 * 4;
    // Four pixels a byte with no padding between rows, so w * h must be a multiple of 4 or the
    // last pixels would have no byte.
    Bytes plane(w * h / 4, 0);
    const std::size_t mask_row = (w + 7) / 8;
    Bytes mask(mode == 3 ? h * mask_row : 0, 0);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            // Row 0 of the output is the last row stored in the file.
            const unsigned index = bmp.at(offset + (h - 1 - y) * stride + x);
            if (index >= 4) continue;  // value 0, and transparent in mode 3
            const unsigned value = order == 0 ? index : 3 - index;
            const std::size_t i = y * w + x;
            // The leftmost pixel takes the top bits: i % 4 == 1 shifts by 4. The mask below
            // instead starts each row on a new byte.
            plane[i / 4] = static_cast<std::uint8_t>(plane[i / 4] | (value << (6 - 2 * (i % 4))));
            if (mode == 3) mask[y * mask_row + x / 8] = static_cast<std::uint8_t>(mask[y * mask_row + x / 8] | (0x80u >> (x % 8)));
        }
    }
    Bytes out = {'P', 'M', 'B', 'P'};
    // This size counts the 20 header bytes; the one written last in the header covers plane and
    // mask alone.
    put_le(out, static_cast<std::uint32_t>(20 + plane.size() + mask.size()), 4);
    out.push_back(2);
    out.push_back(mode == 3 ? 1 : 0);
    put_le(out, static_cast<std::uint32_t>(w), 2);
    put_le(out, static_cast<std::uint32_t>(h), 2);
    put_le(out, 0, 2);
    put_le(out, static_cast<std::uint32_t>(plane.size() + mask.size()), 4);
    out.insert(out.end(), plane.begin(), plane.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

TEST(ConvertCorpus, Pal8w124ConvertsToWhatItsPixelsCallFor) {
    GRIX_REQUIRE_CORPUS("bmpsuite");
    const Bytes bmp = read_file(corpus_dir() + "/bmpsuite/g/pal8w124.bmp");
    // Must come before the header reads below, which do no bounds check.
    ASSERT_EQ(bmp.size(), 8626u) << "corpus file missing or changed";
    ASSERT_EQ(le(bmp, 18, 4), 124u);
    ASSERT_EQ(le(bmp, 22, 4), 61u);
    ASSERT_EQ(le(bmp, 28, 2), 8u);
    for (unsigned mode : {2u, 3u}) {
        for (unsigned order : {0u, 1u}) {
            const Converted converted = convert_bytes(bmp, mode, order);
            ASSERT_EQ(converted.status, STATUS_OK);
            const Bytes& result = converted.bytes;
            const Bytes want = expected_pgd(bmp, mode, order);
            // 124 * 61 / 4 = 1891 plane bytes; mode 3 adds 61 mask rows of 16 bytes, 976.
            EXPECT_EQ(result.size(), mode == 2 ? 20u + 1891u : 20u + 1891u + 976u);
            EXPECT_EQ(result, want) << "mode " << mode << ", order " << order;
        }
    }
}

}  // namespace
