/*
 * Checks the run-length decoder against hand-written streams and random pictures. The tests call
 * it through decode, which gathers the rows into one picture, top row first, while the streams
 * themselves store the bottom row first. Expected pictures are written one index per pixel and go
 * through pack before the comparison, so the same notation serves both depths. Faulty streams and
 * sizes must give STATUS_CANNOT_READ, and the faulty streams no pixels either.
 */
#include "input/rle_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/bmp_variants.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Decoded {
    Status status;
    Bytes pixels;
};

// The rows the stream hands over, gathered top row first.
Decoded decode(const Bytes& stream, std::int32_t width, std::int32_t height, std::int32_t depth) {
    Decoded d{};
    d.status = decode_rle_whole(stream.data(), stream.size(), width, height, depth, &d.pixels);
    return d;
}

// Indices top row first, packed as the rows hold them.
Bytes pack(const Bytes& indices, std::int32_t depth) {
    // At depth 8 an index is already a byte.
    if (depth == 8) return indices;
    // Two indices share a byte, and an odd count leaves the last low nibble 0. The indices are
    // packed without a break between rows, so at depth 4 a picture of several rows must have an
    // even width.
    Bytes out((indices.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The first index of a pair goes into the high nibble: {1, 2, 3} gives 0x12, 0x30.
        out[i / 2] = static_cast<std::uint8_t>(out[i / 2] | (indices[i] & 0x0F) << (i % 2 == 0 ? 4 : 0));
    }
    return out;
}

struct GoodCase {
    const char* what;
    std::int32_t width, height, depth;
    Bytes stream;
    Bytes indices;  // top row first
};

// In the first delta case the 5 is drawn at x = 0, then the delta 2, 1 moves from x = 1 to x = 3
// one row up, where the 6 lands. The position carries over a delta; only an end of line returns it
// to x = 0.
TEST(RleDecoder, DecodesEveryKindOfCode) {
    const GoodCase cases[] = {
        {"encoded runs, bottom row first", 4, 2, 8,
         {4, 7, 0, 0, 2, 1, 2, 2, 0, 1},
         {1, 1, 2, 2, 7, 7, 7, 7}},
        {"RLE4 run: the nibbles take turns", 8, 1, 4,
         {5, 0x12, 3, 0x34, 0, 1},
         {1, 2, 1, 2, 1, 3, 4, 3}},
        {"RLE8 absolute run of odd length is padded", 4, 2, 8,
         {0, 3, 9, 8, 7, 0xEE, 1, 6, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1},
         {1, 2, 3, 4, 9, 8, 7, 6}},
        {"RLE4 absolute runs: 5 pixels in 3 bytes padded, 4 in 2 unpadded", 12, 1, 4,
         {0, 5, 0x12, 0x34, 0x5F, 0xEE, 0, 4, 0x67, 0x89, 3, 0xAB, 0, 1},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA, 0xB, 0xA}},
        {"delta right and up leaves zeros", 4, 3, 8,
         {1, 5, 0, 2, 2, 1, 1, 6, 0, 0, 0, 2, 3, 0, 1, 7, 0, 1},
         {0, 0, 0, 7, 0, 0, 0, 6, 5, 0, 0, 0}},
        {"delta to the top edge, then the end", 4, 2, 8,
         {1, 5, 0, 2, 0, 2, 0, 1},
         {0, 0, 0, 0, 5, 0, 0, 0}},
        {"early end of bitmap leaves the rest 0", 4, 3, 8,
         {2, 9, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0}},
        {"an end of line after the last row, bytes after the end ignored", 2, 1, 8,
         {2, 3, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF},
         {3, 3}},
        {"empty picture: the end code alone", 0, 0, 8, {0, 1}, {}},
        {"zero width: line ends only", 0, 2, 4, {0, 0, 0, 0, 0, 1}, {}},
    };
    for (const GoodCase& c : cases) {
        const Decoded d = decode(c.stream, c.width, c.height, c.depth);
        EXPECT_EQ(d.status, STATUS_OK) << c.what;
        // The text names the case, and the loop goes on after a failure, so one run shows every
        // case that is wrong.
        EXPECT_EQ(d.pixels, pack(c.indices, c.depth)) << c.what;
    }
}

struct BadCase {
    const char* what;
    std::int32_t width, height, depth;
    Bytes stream;
};

// Several cases lie just past a limit that is still allowed. One end of line after the last row is
// accepted, a second is not; a delta may reach the top edge, as 2 rows in a picture of height 2,
// but not 3.
TEST(RleDecoder, RefusesDataOutsideThePictureOrWithoutEnd) {
    const BadCase cases[] = {
        {"encoded run past the end of the row", 4, 2, 8, {5, 1, 0, 1}},
        {"second run crosses the row end", 8, 1, 4, {6, 0x11, 3, 0x11, 0, 1}},
        {"absolute run past the end of the row", 4, 1, 8, {1, 1, 0, 4, 1, 2, 3, 4, 0, 1}},
        {"a run above the top row", 2, 1, 8, {2, 1, 0, 0, 1, 1, 0, 1}},
        {"a second end of line past the top", 2, 1, 8, {0, 0, 0, 0, 0, 1}},
        {"delta past the right edge", 4, 2, 8, {1, 1, 0, 2, 4, 0, 0, 1}},
        {"delta past the top", 4, 2, 8, {0, 2, 0, 3, 0, 1}},
        {"no end of bitmap", 2, 2, 8, {2, 1, 0, 0, 2, 1}},
        {"no end of bitmap after an end of line", 2, 1, 8, {2, 1, 0, 0}},
        {"empty stream", 2, 2, 8, {}},
        {"stream cut after an escape", 2, 2, 8, {2, 1, 0}},
        {"stream cut inside a delta", 2, 2, 8, {0, 2, 1}},
        {"stream cut inside an absolute run", 8, 1, 8, {0, 5, 1, 2}},
        {"stream cut before the pad byte", 8, 1, 8, {0, 3, 1, 2, 3}},
        {"RLE4 absolute run cut", 8, 1, 4, {0, 6, 0x12, 0x34}},
        {"a run in a picture of zero width", 0, 1, 8, {1, 1, 0, 1}},
        {"a run in a picture of zero height", 4, 0, 8, {1, 1, 0, 1}},
        {"an end of line in a picture of zero height", 4, 0, 4, {0, 0, 0, 1}},
    };
    for (const BadCase& c : cases) {
        const Decoded d = decode(c.stream, c.width, c.height, c.depth);
        EXPECT_EQ(d.status, STATUS_CANNOT_READ) << c.what;
        // Rows may already have been handed over when the fault comes, as in "no end of bitmap",
        // where row 0 is finished first. Even so no partial picture may come back.
        EXPECT_TRUE(d.pixels.empty()) << c.what;
    }
}

// The stream {0, 1} is a valid end code, so the refusal can only come from the negative size or
// from a depth other than 4 or 8.
TEST(RleDecoder, RefusesSizesOutsideTheModel) {
    EXPECT_EQ(decode({0, 1}, -4, 1, 8).status, STATUS_CANNOT_READ);
    EXPECT_EQ(decode({0, 1}, 4, -1, 8).status, STATUS_CANNOT_READ);
    EXPECT_EQ(decode({0, 1}, 4, 1, 1).status, STATUS_CANNOT_READ);
    EXPECT_EQ(decode({0, 1}, 4, 1, 24).status, STATUS_CANNOT_READ);
    Bytes pixels;
    // Null data counts as an empty stream, which ends before its end code.
    EXPECT_EQ(decode_rle_whole(nullptr, 0, 4, 1, 8, &pixels), STATUS_CANNOT_READ);
}

// Random pictures through streams of the tests' own encoder, every seed a
// different mix of codes: the decoder must give back exactly the picture.
TEST(RleDecoder, RoundTripsRandomPictures) {
    // A fixed seed gives the same pictures on every run, so a failure can be repeated.
    std::mt19937 random(20261220);
    for (std::int32_t depth : {4, 8}) {
        for (int round = 0; round < 300; ++round) {
            // Even widths from 0 to 398, because pack does not pad rows at depth 4. Zero widths
            // and heights come up too.
            const std::int32_t width = 2 * static_cast<std::int32_t>(random() % 200);
            const std::int32_t height = static_cast<std::int32_t>(random() % 20);
            Bytes indices(static_cast<std::size_t>(width * height));
            const unsigned levels = depth == 8 ? 256 : 16;
            const unsigned zeros = random() % 4;  // some pictures mostly blank
            // With zeros at 0 to 3, at least about that many quarters of the pixels are blank,
            // which gives the encoder gaps to skip.
            for (auto& v : indices) v = random() % 4 < zeros ? 0 : static_cast<std::uint8_t>(random() % levels);
            if (round % 5 == 0) {  // long runs too
                for (std::size_t i = 1; i < indices.size(); ++i) {
                    // Each pixel copies the one before it 15 times out of 16, also across row
                    // ends, so runs average about 16 pixels.
                    if (random() % 16 != 0) indices[i] = indices[i - 1];
                }
            }
            const std::uint32_t seed = static_cast<std::uint32_t>(round);
            const Bytes stream = encode_rle(indices, width, height, static_cast<std::uint16_t>(depth), seed);
            const Decoded d = decode(stream, width, height, depth);
            // Stops at the first failure. Both depths and all rounds draw from one generator, so
            // repeating a round means running those before it as well.
            ASSERT_EQ(d.status, STATUS_OK) << "depth " << depth << " round " << round;
            ASSERT_EQ(d.pixels, pack(indices, depth)) << "depth " << depth << " round " << round;
        }
    }
}

}  // namespace
