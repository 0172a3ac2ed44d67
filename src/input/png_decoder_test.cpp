/*
 * Builds PNGs in memory from known samples, decodes them and compares status, header, palette and
 * pixels with values worked out here from the same samples. patterned() makes the picture,
 * make_png() turns it into file bytes, decode() reads them back, and expected_rgba() gives the
 * answer to compare with. For the failure tests, small helpers take a good file apart into chunks,
 * change one thing and join it again, or damage the finished bytes directly. Nothing is shared
 * between tests: each builds its own files.
 */
#include "input/png_decoder.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/png_builder.h"
#include "support/png_whole.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Samples of a picture of every value the depth has, in a pattern that
// differs between neighbours, rows and channels.
TestPng patterned(std::uint8_t colour_type, std::uint8_t depth, bool interlaced, std::uint32_t width = 13,
                  std::uint32_t height = 9) {
    TestPng png;
    png.width = width;
    png.height = height;
    png.colour_type = colour_type;
    png.bit_depth = depth;
    png.interlaced = interlaced;
    const unsigned channels = png_channels(colour_type);
    // The largest sample the depth holds, so 3 at depth 2. The modulo by top + 1 below keeps every
    // sample in range, and for an indexed picture keeps every index inside the palette built at
    // the end.
    const std::uint32_t top = depth == 16 ? 65535u : (1u << depth) - 1;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            for (unsigned c = 0; c < channels; ++c) {
                // At x = 1, y = 1, c = 0 the sum is 10: sample 0 at depth 1, 2 at depth 2, 10 at
                // depth 4. At 16 bits it is multiplied by 4099 (0x1003), giving 40990, so that
                // high and low bytes both vary; small values alone would leave the high byte at 0
                // and hide a mix-up of the two.
                const std::uint32_t v = (x * 7 + y * 3 + c * 5) * (depth == 16 ? 4099u : 1u);
                png.samples.push_back(static_cast<std::uint16_t>(v % (top + 1)));
            }
        }
    }
    // One entry for every index the depth can hold. Entry 1 is 0x204060 ^ 0x10 = 0x204070, with
    // three different channels, so swapped channels show. The mask matters for the later entries,
    // whose product outgrows 24 bits.
    if (colour_type == 3) {
        for (std::uint32_t i = 0; i <= top; ++i) png.palette.push_back((0x102030u * (i + 1) ^ (i << 4)) & 0xFFFFFFu);
    }
    return png;
}

// What a sample becomes at 8 bits: bit replication upwards (so 1 -> 255,
// 2-bit 1 -> 85), the high byte from 16 bits.
std::uint8_t to_8(std::uint16_t v, unsigned depth) {
    switch (depth) {
        case 1:
            return v ? 255 : 0;
        case 2:
            return static_cast<std::uint8_t>(v * 85);
        case 4:
            // 17 is 0x11, which copies the four bits into both halves of the byte: 9 becomes 0x99,
            // and 15 becomes 255.
            return static_cast<std::uint8_t>(v * 17);
        case 16:
            return static_cast<std::uint8_t>(v >> 8);
        default:
            return static_cast<std::uint8_t>(v);
    }
}

// Works out RGBA8 straight from the samples, without the decoder, so the two can disagree. Only
// for pictures that are not indexed: a palette index would be taken here for a grey level.
Bytes expected_rgba(const TestPng& png) {
    Bytes out;
    const unsigned channels = png_channels(png.colour_type);
    const std::size_t count = std::size_t{png.width} * png.height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t* s = png.samples.data() + i * channels;
        std::uint8_t r, g, b, a = 255;
        if (channels <= 2) {
            r = g = b = to_8(s[0], png.bit_depth);
            if (channels == 2) a = to_8(s[1], png.bit_depth);
            // The key is compared with the raw sample, before scaling, because different 16-bit
            // values can share one 8-bit result. Only alpha changes: a keyed pixel keeps its
            // colour, and the decoder is held to that too.
            if (png.colour_key.size() == 1 && s[0] == png.colour_key[0]) a = 0;
        } else {
            r = to_8(s[0], png.bit_depth);
            g = to_8(s[1], png.bit_depth);
            b = to_8(s[2], png.bit_depth);
            if (channels == 4) a = to_8(s[3], png.bit_depth);
            // All three channels must match. A pixel that shares just one or two of them with the
            // key stays opaque.
            if (png.colour_key.size() == 3 && s[0] == png.colour_key[0] && s[1] == png.colour_key[1] &&
                s[2] == png.colour_key[2]) {
                a = 0;
            }
        }
        out.insert(out.end(), {r, g, b, a});
    }
    return out;
}

// The copy has the buffer's own size, so comparing it with an expected vector also catches missing
// rows or padding, not only wrong values.
Bytes pixels_of(const PngPicture& picture) {
    return Bytes(picture.pixels.bytes(), picture.pixels.bytes() + picture.pixels.size());
}

// Keeps the outcome together so that a test can look at the picture and the error after the call,
// whichever status came back. The reason points to static text, so it outlives the decoding.
struct Decoded {
    Status status;
    PngPicture picture;
    PngError error;
};

// The whole picture, through the rows the program reads.
Decoded decode(const Bytes& file) {
    // The braces zero every field, so the reason starts as null and the pixels start empty; the
    // checks for null after a decode never read an unset pointer.
    Decoded d{};
    d.status = decode_png_whole(file.data(), file.size(), &d.picture, &d.error);
    return d;
}

struct TypeCase {
    std::uint8_t colour_type;
    std::uint8_t depth;
};

// The fifteen pairs PNG allows: grey at every depth, indexed up to 8 bits, and the other three
// types at 8 or 16 only.
const TypeCase kEveryTypeAndDepth[] = {
    {0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
    {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16},
};

TEST(PngReader, DecodesEveryColourTypeAndDepthInterlacedOrNot) {
    for (const TypeCase& c : kEveryTypeAndDepth) {
        for (bool interlaced : {false, true}) {
            // 13 x 9 leaves partial bytes at the row ends and empty columns
            // in some Adam7 passes; 1 x 1 has pixels in the first pass only.
            for (std::uint32_t side : {0u, 1u}) {
                // Here side is a switch between the two sizes, not a length: 0 picks 13 x 9 and 1
                // picks 1 x 1.
                const std::uint32_t width = side ? 1 : 13, height = side ? 1 : 9;
                SCOPED_TRACE("colour type " + std::to_string(c.colour_type) + ", depth " + std::to_string(c.depth) +
                             (interlaced ? ", interlaced" : "") + ", " + std::to_string(width) + " x " +
                             std::to_string(height));
                const TestPng png = patterned(c.colour_type, c.depth, interlaced, width, height);
                const Bytes file = make_png(png);
                const Decoded d = decode(file);
                ASSERT_EQ(d.status, STATUS_OK) << d.error.reason;
                EXPECT_EQ(d.error.reason, nullptr);
                EXPECT_EQ(d.picture.header.width, width);
                EXPECT_EQ(d.picture.header.height, height);
                EXPECT_EQ(static_cast<unsigned>(d.picture.header.colour_type), c.colour_type);
                EXPECT_EQ(d.picture.header.bit_depth, c.depth);
                EXPECT_EQ(d.picture.header.interlaced, interlaced);
                if (c.colour_type == 3) {
                    ASSERT_EQ(d.picture.kind, PngPixels::indices);
                    // Indices come back one to a byte whatever the depth. At depth 1 a stored row
                    // of 13 pixels takes 2 bytes, but 13 in the picture, so the samples can be
                    // compared directly once narrowed to bytes.
                    EXPECT_EQ(pixels_of(d.picture), Bytes(png.samples.begin(), png.samples.end()));
                    ASSERT_EQ(d.picture.palette_count, png.palette.size());
                    for (std::size_t i = 0; i < png.palette.size(); ++i) {
                        const PngRgb e = d.picture.palette[i];
                        // Packs the entry back to 0xRRGGBB, the form the test palette uses: 0x20,
                        // 0x40, 0x70 gives 0x204070.
                        EXPECT_EQ((std::uint32_t{e.r} << 16) | (std::uint32_t{e.g} << 8) | e.b, png.palette[i]);
                        EXPECT_EQ(d.picture.palette_alpha[i], 255);
                    }
                } else {
                    ASSERT_EQ(d.picture.kind, PngPixels::rgba);
                    EXPECT_EQ(pixels_of(d.picture), expected_rgba(png));
                }
            }
        }
    }
}

TEST(PngReader, IndexedTransparencyGivesEachEntryItsAlphaAndTheRestOpaque) {
    TestPng png = patterned(3, 4, false);
    png.palette_alpha = {0, 127, 128, 200};  // shorter than the palette
    const Decoded d = decode(make_png(png));
    ASSERT_EQ(d.status, STATUS_OK) << d.error.reason;
    // Entries 4 and 5 are the first two past the four given alphas. The last of the 16 entries is
    // checked separately below.
    const std::uint8_t expected[6] = {0, 127, 128, 200, 255, 255};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(d.picture.palette_alpha[i], expected[i]) << i;
    EXPECT_EQ(d.picture.palette_alpha[15], 255);
}

TEST(PngReader, AColourKeyMakesExactlyItsPixelsTransparent) {
    // Only grey and RGB are here, since PNG permits no tRNS with an alpha channel, and for an
    // indexed picture tRNS holds alphas per entry instead of a key.
    struct KeyCase {
        std::uint8_t colour_type;
        std::uint8_t depth;
    };
    for (const KeyCase& c : {KeyCase{0, 2}, KeyCase{0, 8}, KeyCase{0, 16}, KeyCase{2, 8}, KeyCase{2, 16}}) {
        SCOPED_TRACE("colour type " + std::to_string(c.colour_type) + ", depth " + std::to_string(c.depth));
        TestPng png = patterned(c.colour_type, c.depth, false);
        // The first pixel's own value, so that the key matches some pixels;
        // at 16 bits only the full value matches, not its high byte.
        const unsigned channels = png_channels(c.colour_type);
        // The first grey sample is 0. At 16 bits the pixel at x = 1, y = 3 holds 16 * 4099 modulo
        // 65536 = 48, whose high byte is also 0: it must stay opaque, which fails if the key is
        // compared after scaling to 8 bits.
        png.colour_key.assign(png.samples.begin(), png.samples.begin() + channels);
        const Bytes expected = expected_rgba(png);
        std::size_t keyed = 0;
        for (std::size_t i = 3; i < expected.size(); i += 4) keyed += expected[i] == 0;
        // Guards the test itself: with no pixel keyed, or all of them, the comparison below could
        // pass without showing that the key tells pixels apart.
        ASSERT_GT(keyed, 0u);
        ASSERT_LT(keyed, expected.size() / 4);
        const Decoded d = decode(make_png(png));
        ASSERT_EQ(d.status, STATUS_OK) << d.error.reason;
        EXPECT_EQ(pixels_of(d.picture), expected);
    }
}

TEST(PngReader, SixteenBitSamplesKeepTheirHighByte) {
    TestPng png;
    png.width = 4;
    png.height = 1;
    png.colour_type = 0;
    png.bit_depth = 16;
    // 0x00FF tells dropping the low byte from rounding: it must give 0, where scaling to the
    // nearest value would give 1.
    png.samples = {0x0000, 0x00FF, 0x80FF, 0xFFFF};
    const Decoded d = decode(make_png(png));
    ASSERT_EQ(d.status, STATUS_OK) << d.error.reason;
    EXPECT_EQ(pixels_of(d.picture), (Bytes{0, 0, 0, 255, 0, 0, 0, 255, 0x80, 0x80, 0x80, 255, 255, 255, 255, 255}));
}

// Chunks a reader must not trust: libspng would refuse each of these, or
// ask for memory for them, if it saw them.
TEST(PngReader, AncillaryChunksButTrnsAreNeverRead) {
    const TestPng png = patterned(3, 8, false);
    const Bytes plain = make_png(png);
    const Decoded reference = decode(plain);
    ASSERT_EQ(reference.status, STATUS_OK);
    struct Extra {
        const char* name;
        PngChunk chunk;
        bool damage_crc;
    };
    // Each chunk is faulty or unwelcome in its own way, yet the picture must decode as if it were
    // absent. The lower-case first letter of the type is what marks a chunk as ancillary.
    const std::vector<Extra> extras = {
        {"tEXt without a keyword", {"tEXt", {0, 'x'}}, false},
        {"gAMA of a wrong length", {"gAMA", {1, 2, 3}}, false},
        {"pHYs with a bad CRC", {"pHYs", Bytes(9, 1)}, true},
        {"zTXt larger than the chunk limits", {"zTXt", Bytes(3u << 20, 0x5A)}, false},
        {"an unknown ancillary chunk", {"grIx", Bytes(100, 7)}, false},
    };
    for (const Extra& extra : extras) {
        SCOPED_TRACE(extra.name);
        std::vector<PngChunk> chunks = png_chunks(plain);
        ASSERT_EQ(chunks.front().type, "IHDR");
        // Placed right after IHDR, so the decoder meets the extra chunk before the palette and the
        // pixel data and has to get past it to reach them.
        chunks.insert(chunks.begin() + 1, extra.chunk);
        Bytes file = png_from_chunks(chunks);
        // The damage is done on the finished bytes, since joining the chunks writes matching CRCs.
        // For pHYs with 9 data bytes the index is 33 + 12 + 9 - 1 = 53, the last byte of its CRC.
        if (extra.damage_crc) {
            // IHDR takes 8 + 25 bytes; the CRC of the next chunk ends it.
            file[33 + 12 + extra.chunk.data.size() - 1] ^= 0x01;
        }
        const Decoded d = decode(file);
        ASSERT_EQ(d.status, STATUS_OK) << d.error.reason;
        EXPECT_EQ(pixels_of(d.picture), pixels_of(reference.picture));
    }
}

TEST(PngReader, HeaderFactsComeWithoutThePixels) {
    // A width of 300 does not fit one byte, so the header check also covers the byte order of the
    // width.
    TestPng png = patterned(6, 16, true, 300, 2);
    Bytes file = make_png(png);
    // Only signature and IHDR are needed: cut right after them.
    file.resize(33);
    PngHeader header{};
    PngError error{};
    ASSERT_EQ(png_read_header(memory_source(file), &header, &error), STATUS_OK) << error.reason;
    EXPECT_EQ(header.width, 300u);
    EXPECT_EQ(header.height, 2u);
    EXPECT_EQ(header.colour_type, PngColourType::rgba);
    EXPECT_EQ(header.bit_depth, 16);
    EXPECT_TRUE(header.interlaced);
}

// An IHDR with a field changed: the right CRC, a value the format forbids.
Bytes with_ihdr(const Bytes& file, std::size_t at, std::uint8_t value) {
    std::vector<PngChunk> chunks = png_chunks(file);
    // The index counts within the IHDR data: 0 to 3 width, 4 to 7 height, 8 bit depth, 9 colour
    // type, 10 compression, 11 filter, 12 interlace.
    chunks.front().data[at] = value;
    return png_from_chunks(chunks);
}

// Drops every chunk of that type and keeps the others in order, so the result is well formed apart
// from what is absent.
Bytes without(const Bytes& file, const char* type) {
    std::vector<PngChunk> chunks = png_chunks(file);
    std::vector<PngChunk> kept;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type != type) kept.push_back(chunk);
    }
    return png_from_chunks(kept);
}

Bytes with_chunk_before_idat(const Bytes& file, PngChunk extra) {
    std::vector<PngChunk> chunks = png_chunks(file);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (chunks[i].type == "IDAT") {
            chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(i), std::move(extra));
            // The loop must end here: the insertion moves IDAT to i + 1, where the next round
            // would find it again and insert the chunk a second time, by then moved from.
            break;
        }
    }
    return png_from_chunks(chunks);
}

// The byte offset where the chunk of that type starts.
std::size_t chunk_offset(const Bytes& file, const char* type) {
    // Starts past the 8-byte signature. Each chunk adds its data plus 12 bytes of length, type and
    // CRC, so the one after IHDR starts at 8 + 12 + 13 = 33. The offset is that of the length
    // field, and 0 can stand for "not found" because no chunk starts before 8.
    std::size_t at = 8;
    for (const PngChunk& chunk : png_chunks(file)) {
        if (chunk.type == type) return at;
        at += 12 + chunk.data.size();
    }
    return 0;
}

// Works on its own copy, so the caller's good file can be reused for the next case. XOR with a
// non-zero value always changes the byte, and at() throws on an offset outside the file.
Bytes flipped(Bytes file, std::size_t at) {
    file.at(at) ^= 0x20;
    return file;
}

// The size must not exceed the file's, as resize would then append zeros instead of cutting.
Bytes cut(Bytes file, std::size_t size) {
    file.resize(size);
    return file;
}

TEST(PngReader, CorruptFilesAreStatus12WithAReason) {
    TestPng indexed = patterned(3, 2, false, 64, 64);
    indexed.palette_alpha = {0, 255};
    const Bytes good = make_png(indexed);
    const Bytes rgb = make_png(patterned(2, 8, true, 40, 40));
    const std::size_t plte = chunk_offset(good, "PLTE");
    const std::size_t trns = chunk_offset(good, "tRNS");
    const std::size_t idat = chunk_offset(good, "IDAT");
    const std::size_t iend = chunk_offset(good, "IEND");
    ASSERT_TRUE(plte && trns && idat && iend);
    // Reads the low two bytes of the big-endian length, enough for an IDAT under 64 KiB; this
    // picture has only 64 rows of 17 bytes before compression.
    const std::uint32_t idat_length = (std::uint32_t{good[idat + 2]} << 8) | good[idat + 3];
    ASSERT_GT(idat_length, 8u);

    Bytes bad_deflate = good;
    {
        // Bytes 0 and 1 of the data are the zlib header, so byte 2 opens the first deflate block.
        // The low three bits of 0xFF mean last block, type 3, which deflate reserves. Rejoining
        // the chunks gives a matching CRC, so the fault is left for the decompression to find.
        std::vector<PngChunk> chunks = png_chunks(good);
        for (PngChunk& chunk : chunks) {
            if (chunk.type == "IDAT") chunk.data[2] = 0xFF;  // first deflate block header: reserved type
        }
        bad_deflate = png_from_chunks(chunks);
    }

    struct CorruptCase {
        const char* name;
        Bytes file;
    };
    // Offsets follow the chunk layout: 8 bytes of length and type, the data, 4 of CRC. Thus 29 is
    // the first CRC byte of IHDR (8 + 8 + 13), and start + 12 + data size - 1 is the last CRC byte
    // of any chunk.
    const std::vector<CorruptCase> cases = {
        {"empty", {}},
        {"signature only", cut(good, 8)},
        {"signature with CR LF made LF", [&] {
             Bytes f = good;
             // Index 4 of the signature is its CR. Removing it does what a text-mode transfer
             // does, and shifts all the bytes after it.
             f.erase(f.begin() + 4);
             return f;
         }()},
        {"IHDR CRC", flipped(good, 29)},
        {"PLTE CRC", flipped(good, plte + 12 + 4 * 3 - 1)},
        {"tRNS CRC", flipped(good, trns + 12 + 2 - 1)},
        {"IDAT CRC", flipped(good, idat + 12 + idat_length - 1)},
        {"IEND CRC", flipped(good, iend + 11)},
        {"cut inside IHDR", cut(good, 20)},
        {"cut after IHDR", cut(good, 33)},
        {"cut inside IDAT", cut(good, idat + 8 + idat_length / 2)},
        {"cut before IEND", cut(good, iend)},
        {"interlaced, cut inside IDAT", cut(rgb, chunk_offset(rgb, "IDAT") + 40)},
        {"no IDAT", without(good, "IDAT")},
        {"indexed without PLTE", without(good, "PLTE")},
        {"faulty deflate data", bad_deflate},
        {"unknown critical chunk", with_chunk_before_idat(good, {"GRIX", {1, 2, 3}})},
        {"IHDR width 0", [&] {
             std::vector<PngChunk> chunks = png_chunks(good);
             std::memset(chunks.front().data.data(), 0, 4);
             return png_from_chunks(chunks);
         }()},
        {"IHDR depth 3", with_ihdr(good, 8, 3)},
        {"IHDR indexed at depth 16", with_ihdr(good, 8, 16)},
        {"IHDR colour type 1", with_ihdr(good, 9, 1)},
        {"IHDR colour type 7", with_ihdr(good, 9, 7)},
        {"IHDR compression method 1", with_ihdr(good, 10, 1)},
        {"IHDR interlace method 2", with_ihdr(good, 12, 2)},
        {"IHDR too short", [&] {
             std::vector<PngChunk> chunks = png_chunks(good);
             // One byte short of the 13 an IHDR must have; the interlace method is what goes
             // missing.
             chunks.front().data.resize(12);
             return png_from_chunks(chunks);
         }()},
        {"no IHDR", without(good, "IHDR")},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = decode(c.file);
        EXPECT_EQ(d.status, STATUS_CANNOT_READ);
        EXPECT_TRUE(d.error.reason != nullptr && d.error.reason[0] != '\0');
        // A failed decode must leave no pixels behind, even when the fault lies after all the
        // pixel data, as with the damaged or absent IEND.
        EXPECT_EQ(d.picture.pixels.bytes(), nullptr);
    }
}

TEST(PngReader, TheReasonNamesWhatIsWrong) {
    const Bytes good = make_png(patterned(0, 8, false));
    const std::size_t idat = chunk_offset(good, "IDAT");
    const std::uint32_t idat_length = (std::uint32_t{good[idat + 2]} << 8) | good[idat + 3];
    const Decoded crc = decode(flipped(good, idat + 12 + idat_length - 1));
    EXPECT_EQ(crc.error.spng_code, SPNG_ECHUNK_CRC);
    ASSERT_NE(crc.error.reason, nullptr);
    EXPECT_NE(std::string(crc.error.reason).find("checksum"), std::string::npos) << crc.error.reason;
    // Ten bytes into the chunk is its length, its type and two bytes of data, so the file stops
    // inside IDAT.
    const Decoded short_file = decode(cut(good, idat + 10));
    EXPECT_STREQ(short_file.error.reason, "the file ends early");
}

// A header of the given size over a tiny IDAT: the file claims far more
// pixels than it holds.
Bytes claiming(std::uint32_t width, std::uint32_t height, std::uint8_t colour_type, std::uint8_t depth) {
    std::vector<PngChunk> chunks = png_chunks(make_png(patterned(colour_type, depth, false, 1, 1)));
    Bytes& ihdr = chunks.front().data;
    for (int i = 0; i < 4; ++i) {
        // Big-endian, highest byte first: 46000 is 0x0000B3B0 and is written as 00 00 B3 B0. Only
        // the eight size bytes change, while the IDAT still holds a single pixel.
        ihdr[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        ihdr[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png_from_chunks(chunks);
}

TEST(PngReader, SizesBeyondTheLimitsAreStatus15AndClaimsBeyondTheFileAre12) {
    // The two statuses differ where the header is valid by itself and only the decoding refuses
    // the picture.
    struct SizeCase {
        std::uint32_t width;
        std::uint32_t height;
        std::uint8_t colour_type;
        std::uint8_t depth;
        Status header_status;
        Status decode_status;
    };
    // The decoded size decides between the statuses. 65535 x 8193 at four bytes is 2,147,713,020,
    // just past 2^31 - 1, while 65535 x 32768 at one byte is 2,147,450,880, just under it, and
    // fails only for lack of data. 65535 x 65535 at depth 1 is too large because an index counts
    // as a whole byte, not as its stored bit.
    const SizeCase cases[] = {
        // Sides past 16 bits are the mode's to refuse: the header gives them.
        {65536, 1, 3, 8, STATUS_OK, STATUS_CANNOT_READ},
        {1, 65536, 0, 1, STATUS_OK, STATUS_CANNOT_READ},
        // Rows of 16 GiB are more than libspng counts.
        {0x7FFFFFFF, 0x7FFFFFFF, 6, 16, STATUS_TOO_LARGE, STATUS_TOO_LARGE},
        {0x7FFFFFFF, 1, 3, 1, STATUS_OK, STATUS_CANNOT_READ},
        // PNG allows no side past 2^31 - 1.
        {0x80000000u, 1, 3, 8, STATUS_CANNOT_READ, STATUS_CANNOT_READ},
        // Four bytes a pixel pass a signed 32-bit count, one does not.
        {65535, 8193, 2, 8, STATUS_OK, STATUS_TOO_LARGE},
        {65535, 32768, 3, 8, STATUS_OK, STATUS_CANNOT_READ},
        {65535, 65535, 3, 1, STATUS_OK, STATUS_TOO_LARGE},
        {46000, 46000, 3, 1, STATUS_OK, STATUS_CANNOT_READ},
        {20000, 20000, 6, 8, STATUS_OK, STATUS_CANNOT_READ},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Bytes file = claiming(c.width, c.height, c.colour_type, c.depth);
        PngHeader header{};
        PngError error{};
        EXPECT_EQ(png_read_header(memory_source(file), &header, &error), c.header_status);
        const Decoded d = decode(file);
        EXPECT_EQ(d.status, c.decode_status);
        EXPECT_NE(d.error.reason, nullptr);
    }
}

TEST(PngReader, APictureMovesWithItsPixels) {
    Decoded d = decode(make_png(patterned(3, 8, false)));
    ASSERT_EQ(d.status, STATUS_OK);
    const unsigned char* pixels = d.picture.pixels.bytes();
    PngPicture moved(std::move(d.picture));
    // The same address shows that the buffer changed hands and was not copied. The source must
    // then hold null, so that the pixels have one owner to release them.
    EXPECT_EQ(moved.pixels.bytes(), pixels);
    EXPECT_EQ(d.picture.pixels.bytes(), nullptr);
    PngPicture assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.pixels.bytes(), pixels);
    // The palette lies in the picture itself, not in the moved buffer, so its count has to come
    // across by both moves as well.
    EXPECT_EQ(assigned.palette_count, 256);
}

}  // namespace
