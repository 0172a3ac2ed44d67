#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/files.h"
#include "support/platform_fixture_win32.h"

namespace {

TEST_F(Win32Platform, FilesOpenOnlyWhatTheyShould) {
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    ReplacingFile out;
    ASSERT_TRUE(out.begin("sub/out.bin"));
    EXPECT_TRUE(file_write_all(out.handle(), "a\nb", 3));  // binary: no CR added
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(read_all("sub\\out.bin"), "a\nb");
    FileHandle file;

    ASSERT_TRUE(file_open_read("sub\\out.bin", &file));
    std::uint64_t length = 0;
    EXPECT_TRUE(file_length(file, &length));
    EXPECT_EQ(length, 3u);
    // Zeroed and larger than the file, so the three bytes read stay terminated for EXPECT_STREQ
    // and the read has to report a short count.
    char bytes[8] = {};
    EXPECT_EQ(file_read(file, bytes, sizeof bytes), 3);
    EXPECT_STREQ(bytes, "a\nb");
    EXPECT_TRUE(file_close(file));

    // Nothing is written before this commit, so the old three bytes must give way to an empty
    // file.
    ASSERT_TRUE(out.begin("sub\\out.bin"));  // replaces
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(read_all("sub\\out.bin"), "");

    EXPECT_FALSE(file_open_read("sub", &file));          // a folder is not read
    EXPECT_FALSE(file_open_read("missing.bmp", &file));  // nor a missing file
    EXPECT_FALSE(file_open_read("NUL", &file));          // nor a device
    EXPECT_FALSE(out.begin("sub"));  // a folder is not written
    EXPECT_FALSE(out.begin("missing\\out.bin"));
}

// Only a regular file's own name goes, and only while it names the file
// that was looked at; a folder stays.
TEST_F(Win32Platform, RemovingTakesOnlyTheRegularFileThatWasLookedAt) {
    touch("frame.psp");
    touch("other.psp");
    ASSERT_TRUE(CreateDirectoryA("folder.psp", nullptr));
    FileIdentity frame{};
    FileIdentity other{};
    FileIdentity folder{};
    ASSERT_TRUE(file_identity("frame.psp", &frame));
    ASSERT_TRUE(file_identity("other.psp", &other));
    ASSERT_TRUE(file_identity("folder.psp", &folder));
    EXPECT_FALSE(file_remove("frame.psp", other));
    EXPECT_EQ(file_last_error().reason, SystemReason::not_regular_file);
    EXPECT_FALSE(file_remove("folder.psp", folder));
    EXPECT_FALSE(file_remove("missing.psp", frame));
    EXPECT_TRUE(file_remove("FRAME.PSP", frame));  // another spelling of its name
    EXPECT_EQ(GetFileAttributesA("frame.psp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA("other.psp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA("folder.psp"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
