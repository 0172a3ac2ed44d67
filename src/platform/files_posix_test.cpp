#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/platform_fixture_posix.h"

namespace fs = std::filesystem;

namespace {

TEST_F(PosixPlatform, FilesOpenOnlyWhatTheyShould) {
    fs::create_directory("sub");
    ReplacingFile out;
    ASSERT_TRUE(out.begin("sub\\out.bin"));
    EXPECT_TRUE(file_write_all(out.handle(), "abc", 3));
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(fs::file_size("sub/out.bin"), 3u);
    FileHandle file;

    ASSERT_TRUE(file_open_read("sub\\out.bin", &file));
    std::uint64_t length = 0;
    EXPECT_TRUE(file_length(file, &length));
    EXPECT_EQ(length, 3u);
    char bytes[8] = {};
    EXPECT_EQ(file_read(file, bytes, sizeof bytes), 3);
    EXPECT_STREQ(bytes, "abc");
    EXPECT_TRUE(file_close(file));

    EXPECT_FALSE(file_open_read("sub", &file));         // a folder is not read
    EXPECT_FALSE(file_open_read("missing.bmp", &file));  // nor a missing file
    EXPECT_FALSE(out.begin("sub"));  // a folder is not written
    EXPECT_FALSE(out.begin("missing/out.bin"));

    // A device is written in place, and its failure is the write's.
    fs::create_symlink("/dev/full", "full.bin");
    ASSERT_TRUE(out.begin("full.bin"));
    EXPECT_FALSE(file_write_all(out.handle(), "abc", 3));
}

}  // namespace
