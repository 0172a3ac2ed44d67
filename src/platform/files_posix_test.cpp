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

// Only a regular file's own name goes, and only while it names the file
// that was looked at: a link, a folder, a device and a name that came to
// stand for another file stay.
TEST_F(PosixPlatform, RemovingTakesOnlyTheRegularFileThatWasLookedAt) {
    touch("frame.psp");
    touch("other.psp");
    fs::create_symlink("other.psp", "link.psp");
    fs::create_directory("folder.psp");
    fs::create_symlink("/dev/null", "device.psp");
    FileIdentity frame{};
    FileIdentity other{};
    ASSERT_TRUE(file_identity("frame.psp", &frame));
    ASSERT_TRUE(file_identity("other.psp", &other));
    EXPECT_FALSE(file_remove("frame.psp", other));  // no longer the file looked at
    EXPECT_EQ(file_last_error().reason, SystemReason::not_regular_file);
    EXPECT_FALSE(file_remove("link.psp", other));  // the link's identity is its target's
    FileIdentity folder{};
    FileIdentity device{};
    ASSERT_TRUE(file_identity("folder.psp", &folder));
    ASSERT_TRUE(file_identity("device.psp", &device));
    EXPECT_FALSE(file_remove("folder.psp", folder));
    EXPECT_FALSE(file_remove("device.psp", device));
    EXPECT_FALSE(file_remove("missing.psp", frame));
    EXPECT_EQ(file_last_error().reason, SystemReason::no_such_file);
    EXPECT_TRUE(file_remove("frame.psp", frame));
    EXPECT_FALSE(fs::exists("frame.psp"));
    for (const char* kept : {"other.psp", "link.psp", "folder.psp"}) EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink("device.psp"));
}

}  // namespace
