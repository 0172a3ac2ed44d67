/*
 * Reads and writes real files in a scratch folder and compares them byte for byte with what was
 * meant to be there. The failure cases check the status and also what is left behind: an empty
 * buffer after a failed read, and an unchanged folder after a failed write. Input files and
 * read-backs go through separate helpers, so neither direction is tested against itself.
 */
#include "common/whole_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const Buffer& buffer) { return Bytes(buffer.bytes(), buffer.bytes() + buffer.size()); }

TEST(ReadWholeFile, ReadsTheWholeFileExactly) {
    ScratchDir dir;
    // Length 0 passes over the read call, and 70000 does not fit in 16 bits: a length cut to that
    // width would come back as 4464 bytes.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{30}, std::size_t{70000}}) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 7);
        const std::string path = dir.file("in" + std::to_string(length) + ".bmp");
        // This overload, taking a string and a vector, is not the write_file of whole_file.h, so
        // the input does not depend on the code under test.
        ASSERT_TRUE(write_file(path, bytes));
        Buffer file;
        EXPECT_EQ(read_whole_file(path.c_str(), &file), STATUS_OK);
        EXPECT_EQ(bytes_of(file), bytes);
    }
}

TEST(ReadWholeFile, WhatCannotBeReadIsStatus12AndHoldsNothing) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path / "folder.bmp");
    const std::string missing = dir.file("missing.bmp");
    const std::string folder = dir.file("folder.bmp");
    const std::string missing_dir = dir.file("nowhere/a.bmp");
    for (const std::string& path : {missing, folder, missing_dir}) {
        // What the buffer held before is released, not kept.
        Buffer file;
        ASSERT_EQ(buffer_obtain(16, &file), STATUS_OK);
        EXPECT_EQ(read_whole_file(path.c_str(), &file), STATUS_CANNOT_READ) << path;
        EXPECT_EQ(file.bytes(), nullptr) << path;
        EXPECT_EQ(file.size(), 0u) << path;
    }
}

// Kernel attribute files claim a length of a whole page and deliver a
// short text: a real read that stops before the length the file reports.
TEST(ReadWholeFile, AReadThatStopsShortIsStatus12) {
    const char* candidates[] = {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state",
                                "/sys/devices/system/cpu/online", "/sys/kernel/profiling"};
    for (const char* path : candidates) {
        std::error_code error;
        // The overload with an error code reports a missing path without throwing, so the loop can
        // move on to the next candidate.
        const auto claimed = std::filesystem::file_size(path, error);
        if (error || claimed == 0) continue;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only a file that delivers less than it claims is of use: 4096 claimed and 30 read goes
        // on to the check, while 30 and 30 is passed over.
        if (text.size() >= claimed) continue;
        Buffer file;
        EXPECT_EQ(read_whole_file(path, &file), STATUS_CANNOT_READ) << path;
        EXPECT_EQ(file.bytes(), nullptr);
        return;
    }
    GTEST_SKIP() << "no file here reports more bytes than it delivers";
}


TEST(WriteWholeFile, StoresExactlyTheBytesOverWhateverWasThere) {
    ScratchDir dir;
    const std::string path = dir.file("foo.pgd");
    Bytes big(100000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31);
    // The empty entry sends one piece of zero bytes, which the sink accepts without a write, and
    // the commit still leaves a file of length 0.
    const Bytes sequence[] = {big, {0x50, 0x4D, 0x42, 0x50}, {}, {0x0A, 0x0D, 0x0A}};
    // Each file replaces the one before: longer, shorter, empty, again.
    for (const Bytes& bytes : sequence) {
        EXPECT_EQ(write_whole_file(path.c_str(), bytes), STATUS_OK);
        EXPECT_EQ(read_file(path), bytes);
        EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    }
}

TEST(WriteWholeFile, APathThatCannotBeCreatedIsStatus13AndWritesNothing) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path / "taken.pgd");
    const unsigned char bytes[] = {1, 2, 3};
    for (const std::string& path : {dir.file("missing/foo.pgd"), dir.file("taken.pgd"), std::string()}) {
        EXPECT_EQ(write_whole_file(path.c_str(), bytes), STATUS_CANNOT_CREATE) << path;
    }
    // The failed writes must neither replace the folder nor create the missing parent.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "taken.pgd"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "missing"));
}

}  // namespace
