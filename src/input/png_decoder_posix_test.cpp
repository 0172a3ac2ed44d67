// Buffers that cannot be obtained, for real: the decoding runs in a child
// process whose address space is limited to a little more than it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/png_decoder.h"
#include "support/address_space_posix.h"
#include "support/png_builder.h"
#include "support/png_whole.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr int kNoLimit = 201;
constexpr int kLeaked = 202;

int decode_in_child(const std::vector<std::uint8_t>& file, std::size_t room) {
    return in_child([&file, room] {
        if (!limit_address_space(room)) return kNoLimit;
        PngPicture picture;
        PngError error{};
        const Status status = decode_png_whole(file.data(), file.size(), &picture, &error);
        if (status != STATUS_OK && picture.pixels.bytes() != nullptr) return kLeaked;
        return exit_status(status);
    });
}

TEST(PngReaderMemory, PixelsThatDoNotFitAreStatus11) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    // 16 MiB of RGBA pixels from a file of some 16 KiB, honestly compressed,
    // and interlaced: the decoder holds them whole until every pass is in.
    TestPng png;
    png.width = 2048;
    png.height = 2048;
    png.colour_type = 6;
    png.bit_depth = 8;
    png.interlaced = true;
    png.samples.assign(std::size_t{2048} * 2048 * 4, 0);
    const std::vector<std::uint8_t> file = make_png(png);
    ASSERT_LT(file.size(), 1 * kMiB);
    EXPECT_EQ(status_of_exit(decode_in_child(file, 8 * kMiB)), STATUS_NO_MEMORY);
    EXPECT_EQ(status_of_exit(decode_in_child(file, 64 * kMiB)), STATUS_OK);
}

Status ignore_palette(void*, const PngPicture&) { return STATUS_OK; }
Status ignore_row(void*, std::uint32_t, const unsigned char*) { return STATUS_OK; }

// libspng's own rows, and zlib's state within it, come from grix's
// allocator: one that cannot be had is no_memory with the bytes it asked
// for, as grix's own buffers are.
TEST(PngReaderMemory, LibspngsOwnRowsThatDoNotFitSayTheirBytes) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    // Rows of 2^22 pixels of 16-bit RGBA: 32 MiB a scanline for libspng,
    // past what the allocator ever keeps at hand once freed, and 16 MiB a
    // row of RGBA8 for grix.
    TestPng png;
    png.width = 1u << 22;
    png.height = 2;
    png.colour_type = 6;
    png.bit_depth = 16;
    png.samples.assign(std::size_t{png.width} * png.height * 4, 0x1234);
    const std::vector<std::uint8_t> file = make_png(png);
    const int result = in_child([&file] {
        if (!limit_address_space(8 * kMiB)) return kNoLimit;
        PngError error{};
        const Status status =
            png_decode_rows(memory_source(file), PngRowSink{nullptr, ignore_palette, ignore_row}, &error);
        if (status != STATUS_NO_MEMORY) return 100 + exit_status(status);
        // More than grix's own row: the request was libspng's.
        return error.bytes > std::uint64_t{16} * kMiB ? 0 : 99;
    });
    EXPECT_EQ(result, 0);
}

TEST(PngReaderMemory, AFileTooShortForItsPixelsNeverAsksForThem) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    // A header of 46000 x 46000 over one pixel's data: 264 MB of indices
    // at one bit, 2 GB once spread, refused before any is obtained.
    std::vector<PngChunk> chunks;
    {
        TestPng tiny;
        tiny.width = 1;
        tiny.height = 1;
        tiny.colour_type = 3;
        tiny.bit_depth = 1;
        tiny.samples = {0};
        tiny.palette = {0, 0xFFFFFF};
        chunks = png_chunks(make_png(tiny));
    }
    std::vector<std::uint8_t>& ihdr = chunks.front().data;
    const std::uint8_t side[4] = {0x00, 0x00, 0xB3, 0xB0};  // 46000
    for (int i = 0; i < 4; ++i) ihdr[static_cast<std::size_t>(i)] = ihdr[static_cast<std::size_t>(4 + i)] = side[i];
    EXPECT_EQ(status_of_exit(decode_in_child(png_from_chunks(chunks), 16 * kMiB)), STATUS_CANNOT_READ);
}

}  // namespace
