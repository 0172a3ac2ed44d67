/*
 * Exercises write_binary_file on real files in a scratch directory and compares what lands on disk
 * with what went in. One test overwrites a single path several times; the other gives paths where
 * creation has to fail and looks at the directory afterwards.
 */
#include "output/binary_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(WriteBinaryFile, StoresExactlyTheBytesOverWhateverWasThere) {
    ScratchDir dir;
    const std::string path = dir.file("foo.pgd");
    Bytes big(100000);
    // 31 is odd, so i * 31 cut to a byte runs through all 256 values before it repeats, line ends
    // included.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31);
    const Bytes sequence[] = {big, {0x50, 0x4D, 0x42, 0x50}, {}, {0x0A, 0x0D, 0x0A}};
    // Each file replaces the one before: longer, shorter, empty, again.
    for (const Bytes& bytes : sequence) {
        EXPECT_EQ(write_binary_file(path.c_str(), bytes.data(), static_cast<std::int32_t>(bytes.size())), STATUS_OK);
        EXPECT_EQ(read_file(path), bytes);
        EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    }
}

TEST(WriteBinaryFile, APathThatCannotBeCreatedIsStatus13AndWritesNothing) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path / "taken.pgd");
    const unsigned char bytes[] = {1, 2, 3};
    // A missing parent, a directory under that name, and an empty path.
    for (const std::string& path : {dir.file("missing/foo.pgd"), dir.file("taken.pgd"), std::string()}) {
        EXPECT_EQ(write_binary_file(path.c_str(), bytes, 3), STATUS_CANNOT_CREATE) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "taken.pgd"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "missing"));
}

}  // namespace
