// Buffers that cannot be obtained, for real: each case runs in a child
// process whose address space is limited to a little more than it holds
// already, so that one chosen buffer of the per-file sequence is the first
// that does not fit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "batch/convert_image.h"
#include "common/buffer.h"
#include "common/whole_file.h"
#include "support/address_space_posix.h"
#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr int kLeaked = 200;
constexpr int kNoLimit = 201;

void skip_where_limits_do_not_work() {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
}

TEST(OutOfMemory, AnImpossibleBufferIsStatus11) {
    skip_where_limits_do_not_work();
    if (testing::Test::IsSkipped()) return;
    // What the buffer held is released first, never lost (the leak check
    // of the sanitizer build would see it).
    Buffer buffer;
    ASSERT_EQ(buffer_obtain(64, &buffer), STATUS_OK);
    EXPECT_EQ(buffer_obtain(std::numeric_limits<std::size_t>::max(), &buffer), STATUS_NO_MEMORY);
    EXPECT_EQ(buffer.bytes(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(OutOfMemory, AFileLargerThanMemoryIsStatus11) {
    skip_where_limits_do_not_work();
    if (testing::Test::IsSkipped()) return;
    ScratchDir dir;
    const std::string path = dir.file("huge.bmp");
    {
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 1024 * static_cast<off_t>(kMiB)), 0);  // sparse: takes no disk
        close(fd);
    }
    const int result = in_child([&path] {
        if (!limit_address_space(256 * kMiB)) return kNoLimit;
        Buffer file;
        const Status status = read_whole_file(path.c_str(), &file);
        return file.bytes() == nullptr ? exit_status(status) : kLeaked;
    });
    EXPECT_EQ(status_of_exit(result), STATUS_NO_MEMORY);
}

struct Case {
    const char* name;
    TestBmp bmp;
    unsigned mode;
    bool by_colour;
    std::size_t extra;  // address space allowed beyond the loaded file
    Status status;
};

TestBmp flat(std::int32_t width, std::int32_t height, std::uint16_t bit_count) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bit_count = bit_count;
    return bmp;  // every index 0
}

// Each picture under its limit: the status is no_memory and nothing is handed
// back.
// The rows go from the file to the output as they are read, so a picture by
// index needs its output and little else; by colour it needs a byte a pixel
// besides.
TEST(OutOfMemory, EachBufferOfTheSequenceThatCannotBeObtainedIsStatus11) {
    skip_where_limits_do_not_work();
    if (testing::Test::IsSkipped()) return;
    // A one-row sprite of 16 Mi pixels at 4 bits: file 8 MiB, output 48 MiB.
    // At 8 bits, 4096 x 4096 in mode 1: file 16 MiB, output 2 MiB, and under
    // -c 16 MiB of levels.
    const Case cases[] = {
        {"output buffer", flat(1 << 24, 1, 4), 5, false, 24 * kMiB, STATUS_NO_MEMORY},
        {"no whole index picture", flat(4096, 4096, 8), 1, false, 10 * kMiB, STATUS_OK},
        {"the levels of -c", flat(4096, 4096, 8), 1, true, 10 * kMiB, STATUS_NO_MEMORY},
        {"the levels of -c within the limit", flat(4096, 4096, 8), 1, true, 28 * kMiB, STATUS_OK},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("big.bmp");
        ASSERT_TRUE(write_file(path, make_bmp(c.bmp)));
        const int result = in_child([&] {
            Buffer file;
            Status status = read_whole_file(path.c_str(), &file);
            if (status != STATUS_OK) return 100 + exit_status(status);
            if (!limit_address_space(c.extra)) return kNoLimit;
            ConvertOptions options{};
            options.mode = static_cast<Mode>(c.mode);
            options.by_colour = c.by_colour;
            ConvertedImage output;
            status = convert_image(options, std::move(file), &output);
            if (status != STATUS_OK && output.bytes.bytes() != nullptr) return kLeaked;
            return exit_status(status);
        });
        EXPECT_EQ(status_of_exit(result), c.status) << c.name;
    }
}

// Dithering's own rows: a one-row sprite of 4 Mi pixels of a grey of no
// level, file 4 MiB, levels 4 MiB, output 12 MiB; Floyd-Steinberg's two rows
// of shares and the row of luminance take 48 MiB more.
TEST(OutOfMemory, TheRowsOfDitheringThatCannotBeObtainedAreStatus11) {
    skip_where_limits_do_not_work();
    if (testing::Test::IsSkipped()) return;
    TestBmp grey = flat(1 << 22, 1, 8);
    grey.colours = {0x808080};
    ScratchDir dir;
    const std::string path = dir.file("wide.bmp");
    ASSERT_TRUE(write_file(path, make_bmp(grey)));
    const struct {
        DitherMethod method;
        std::size_t extra;
        Status status;
    } cases[] = {
        {DitherMethod::none, 24 * kMiB, STATUS_OK},  // -c alone fits
        {DitherMethod::floyd_steinberg, 24 * kMiB, STATUS_NO_MEMORY},
        {DitherMethod::floyd_steinberg, 96 * kMiB, STATUS_OK},
    };
    for (const auto& c : cases) {
        const int result = in_child([&] {
            Buffer file;
            Status status = read_whole_file(path.c_str(), &file);
            if (status != STATUS_OK) return 100 + exit_status(status);
            if (!limit_address_space(c.extra)) return kNoLimit;
            ConvertOptions options{};
            options.mode = Mode::psp_sprite;
            options.by_colour = true;
            options.dither = c.method;
            ConvertedImage output;
            Diagnosis diagnosis;
            status = convert_image(options, std::move(file), &output, &diagnosis);
            if (status != STATUS_OK && output.bytes.bytes() != nullptr) return kLeaked;
            if (status == STATUS_NO_MEMORY && diagnosis.fact != Fact::no_memory) return 102;
            // The rows asked for, never the "0 bytes" of a stage that did not say.
            if (status == STATUS_NO_MEMORY && diagnosis.values[0] <= 0) return 103;
            return exit_status(status);
        });
        EXPECT_EQ(status_of_exit(result), c.status) << c.extra / kMiB << " MiB";
    }
}

// The output, a .pgd's header in front of its data or a sprite's data alone,
// is obtained whole before any row is read: 64 MiB for a 16384 x 16384 .pgd
// of 2 bits, 96 MiB as a sprite, from a run-length picture of a few bytes
// whose rows are all index 0.
TEST(OutOfMemory, AnOutputThatCannotBeObtainedIsStatus11AndHoldsNothing) {
    skip_where_limits_do_not_work();
    if (testing::Test::IsSkipped()) return;
    TestBmp bmp = flat(16384, 16384, 8);
    const std::size_t offset = 54 + 256 * 4;
    std::vector<std::uint8_t> rle(offset + 2, 0);
    put_bmp_headers(rle, bmp, offset, 256, 1, 2);  // RLE8
    rle[offset + 1] = 1;  // the end of the bitmap at once
    for (Mode mode : {Mode::pgd_2bit, Mode::psp_sprite}) {
        const int result = in_child([&rle, mode] {
            Buffer file;
            if (buffer_copy(rle, &file) != STATUS_OK) return 100;
            if (!limit_address_space(32 * kMiB)) return kNoLimit;
            ConvertOptions options{};
            options.mode = mode;
            ConvertedImage output;
            Diagnosis diagnosis;
            const Status status = convert_image(options, std::move(file), &output, &diagnosis);
            if (status != STATUS_OK && output.bytes.bytes() != nullptr) return kLeaked;
            if (status == STATUS_NO_MEMORY && diagnosis.values[0] <= 0) return 103;
            return exit_status(status);
        });
        EXPECT_EQ(status_of_exit(result), STATUS_NO_MEMORY) << "mode " << static_cast<int>(mode);
    }
}

}  // namespace
