/*
 * Checks the Win32 layer against the real system, using folders and files made on the spot and a
 * stdout redirected into a file. The fixture gives its tests a new temp folder as the current
 * directory and a code page of 0. Both are process-wide state, so TearDown puts the directory back
 * and sets the page to 0 again. The helpers that make, read and delete files call the system
 * directly, which keeps those checks independent of the layer; search() goes through the layer and
 * walks a whole search from begin to end.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Names stay ANSI bytes throughout: the helpers use the -A functions, never
// std::filesystem, which would read narrow names in another code page.
void remove_tree(const std::string& folder) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            // Every folder lists itself and its parent; following either would recurse without end
            // or climb out of the tree.
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            // A read-only attribute would make the deletion below fail, for a folder as for a
            // file.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                remove_tree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &data));
        // The search handle keeps the folder open, so it has to go before the folder itself can be
        // removed.
        FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
}

void touch(const std::string& name) {
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    // A fatal assertion returns from this helper only; the calling test is marked as failed but
    // runs on.
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    DWORD written = 0;
    WriteFile(h, "x", 1, &written, nullptr);
    CloseHandle(h);
}

std::string read_all(const std::string& name) {
    std::string bytes;
    HANDLE h = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened gives the same empty string as an empty one.
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(h, chunk, sizeof chunk, &n, nullptr) && n > 0) bytes.append(chunk, n);
    CloseHandle(h);
    return bytes;
}

// A fresh folder per test, entered as the current directory, so that
// patterns without a directory search it.
class Win32Platform : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        std::random_device random;
        // GetTempPathA ends its result with a backslash, so the folder name follows directly. If
        // the random number hits an existing name, CreateDirectoryA fails and the assertion below
        // reports it.
        root_ = std::string(temp) + "grix_platform_" + std::to_string(random());
        ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
        char previous[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, previous);
        previous_ = previous;
        ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
        platform_set_code_page(0);
    }
    void TearDown() override {
        platform_set_code_page(0);
        // Windows does not remove a folder that is a process's current directory, so the test
        // leaves it first.
        SetCurrentDirectoryA(previous_.c_str());
        remove_tree(root_);
    }

    // Carries no trailing backslash; users add their own separator.
    std::string root_;
    std::string previous_;
};

struct SearchResult {
    SearchReason reason;
    std::vector<std::string> names;  // sorted: the system's order is its own
};

// The first name comes from dir_search_begin and the others from dir_search_next, hence the do
// loop. When nothing is found the handle must still be null, so there is nothing to end and the
// names stay empty.
SearchResult search(const std::string& pattern) {
    SearchResult result{};
    DirSearch* handle = nullptr;
    char name[260];
    result.reason = dir_search_begin(pattern.c_str(), &handle, name);
    if (result.reason != SearchReason::found) {
        EXPECT_EQ(handle, nullptr);
        return result;
    }
    do {
        result.names.emplace_back(name);
    } while (dir_search_next(handle, name));
    dir_search_end(handle);
    // The order is by byte value: "." (0x2E), "Y" (0x59), "[" (0x5B), "a" (0x61). Expected lists
    // must be written in that order.
    std::sort(result.names.begin(), result.names.end());
    return result;
}

using Names = std::vector<std::string>;

TEST_F(Win32Platform, YieldsWhatTheSystemMatchesWithoutFiltering) {
    ASSERT_TRUE(CreateDirectoryA("pics", nullptr));
    ASSERT_TRUE(CreateDirectoryA("pics\\sub.bmp", nullptr));
    for (const char* name : {"b.bmp", "a.bmp", "Y.BMP", "c.txt", "[x].bmp"}) touch(std::string("pics\\") + name);
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        {"pics\\*.bmp", {"Y.BMP", "[x].bmp", "a.bmp", "b.bmp", "sub.bmp"}},  // a folder too
        {"pics/?.bmp", {"Y.BMP", "a.bmp", "b.bmp"}},
        {"pics\\y.bmp", {"Y.BMP"}},  // case does not count
        {"pics\\[x].bmp", {"[x].bmp"}},
        {"pics\\*.*", {".", "..", "Y.BMP", "[x].bmp", "a.bmp", "b.bmp", "c.txt", "sub.bmp"}},
    };
    for (const Case& c : cases) {
        SearchResult result = search(c.pattern);
        EXPECT_EQ(result.reason, SearchReason::found) << c.pattern;
        EXPECT_EQ(result.names, c.expected) << c.pattern;
    }
}

TEST_F(Win32Platform, DriveLettersReachTheSystem) {
    touch("a.bmp");
    const std::string drive = root_.substr(0, 2);  // the temp folder's drive, e.g. "C:"
    // The drive-relative pattern below needs a temp folder on a lettered drive, not on a network
    // path.
    ASSERT_EQ(drive[1], ':');
    EXPECT_EQ(search(root_ + "\\a.bmp").names, Names{"a.bmp"});
    // A drive without a directory is that drive's current directory, here ours.
    EXPECT_EQ(search(drive + "a*.bmp").names, Names{"a.bmp"});
}

// The first two searches end in different system errors, file not found and path not found, which
// the layer folds into no_entry. A wildcard in a folder part of the pattern is an invalid name, an
// error that falls to the default case.
TEST_F(Win32Platform, ReasonsWhenNothingIsYielded) {
    ASSERT_TRUE(CreateDirectoryA("pics", nullptr));
    touch("pics\\a.bmp");
    EXPECT_EQ(search("pics\\*.pgd").reason, SearchReason::no_entry);     // no match
    EXPECT_EQ(search("missing\\*.bmp").reason, SearchReason::no_entry);  // no folder
    // A name the system refuses outright is none of the other reasons.
    EXPECT_EQ(search("pics\\*.bmp\\x").reason, SearchReason::other);
}

TEST_F(Win32Platform, CodePageDecidesTheLeadBytes) {
    platform_set_code_page(932);
    EXPECT_TRUE(platform_is_lead_byte(0x95));
    EXPECT_TRUE(platform_is_lead_byte(0xE0));
    EXPECT_FALSE(platform_is_lead_byte(0x5C));
    EXPECT_FALSE(platform_is_lead_byte(0xA0));  // half-width katakana stand alone
    platform_set_code_page(1252);
    EXPECT_FALSE(platform_is_lead_byte(0x95));
    // The layer answers before asking the system, so this holds even where the ANSI code page is
    // 932 and 0x95 would be a lead byte.
    platform_set_code_page(0);  // none, not the system's own
    EXPECT_FALSE(platform_is_lead_byte(0x95));

    platform_init();
    EXPECT_EQ(platform_code_page(), GetACP());
}

TEST_F(Win32Platform, TrailByteBackslashStaysPartOfTheName) {
    // The -A functions read names in the system's ANSI code page, which platform_set_code_page
    // does not change, so the test cannot arrange 932 for itself.
    if (GetACP() != 932) GTEST_SKIP() << "needs the ANSI code page 932 (LC_ALL=ja_JP.UTF-8 under Wine)";
    platform_init();
    const std::string hyo = "\x95\x5c";  // 表
    ASSERT_TRUE(CreateDirectoryA(hyo.c_str(), nullptr));
    touch(hyo + "\\a.bmp");
    touch(hyo + ".bmp");
    EXPECT_EQ(search(hyo + "\\*.bmp").names, Names{"a.bmp"});
    // The two bytes 0x95 0x5C match a single "?" because the system counts characters, not bytes.
    EXPECT_EQ(search("?.bmp").names, Names{hyo + ".bmp"});  // one character
    FileHandle file;
    ASSERT_TRUE(file_open_read((hyo + "\\a.bmp").c_str(), &file));
    EXPECT_TRUE(file_close(file));
    ASSERT_TRUE(file_create((hyo + "\\out.pgd").c_str(), &file));
    EXPECT_TRUE(file_close(file));
    EXPECT_EQ(search(hyo + "\\*.pgd").names, Names{"out.pgd"});
}

TEST_F(Win32Platform, FilesOpenOnlyWhatTheyShould) {
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    FileHandle file;
    ASSERT_TRUE(file_create("sub/out.bin", &file));
    EXPECT_TRUE(file_write_all(file, "a\nb", 3));  // binary: no CR added
    EXPECT_TRUE(file_close(file));
    EXPECT_EQ(read_all("sub\\out.bin"), "a\nb");

    ASSERT_TRUE(file_open_read("sub\\out.bin", &file));
    std::uint64_t length = 0;
    EXPECT_TRUE(file_length(file, &length));
    EXPECT_EQ(length, 3u);
    char bytes[8] = {};
    // Asks for 8 bytes: the first read yields 3, the next yields 0 and ends the loop, so a short
    // count means end of file and not an error.
    EXPECT_EQ(file_read(file, bytes, sizeof bytes), 3);
    EXPECT_STREQ(bytes, "a\nb");
    EXPECT_TRUE(file_close(file));

    ASSERT_TRUE(file_create("sub\\out.bin", &file));  // truncates
    EXPECT_TRUE(file_close(file));
    EXPECT_EQ(read_all("sub\\out.bin"), "");

    // The folder is refused by CreateFileA itself, whereas NUL does open and is turned away
    // afterwards because its type is not a disk file.
    EXPECT_FALSE(file_open_read("sub", &file));          // a folder is not read
    EXPECT_FALSE(file_open_read("missing.bmp", &file));  // nor a missing file
    EXPECT_FALSE(file_open_read("NUL", &file));          // nor a device
    EXPECT_FALSE(file_create("sub", &file));             // a folder is not written
    EXPECT_FALSE(file_create("missing\\out.bin", &file));
}

TEST_F(Win32Platform, ConsoleIsInTextModeButForExactBytes) {
    // Output still buffered in stdio would otherwise land in the capture file.
    std::fflush(stdout);
    int saved = _dup(_fileno(stdout));
    ASSERT_GE(saved, 0);
    // Opened in binary mode: the text mode must come from platform_init.
    int capture = _open("console.txt", _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    ASSERT_GE(capture, 0);
    _dup2(capture, _fileno(stdout));
    // Has to follow _dup2: the translation mode belongs to the descriptor, which has just taken
    // over the capture's binary mode.
    platform_init();
    const std::string text = "\n\x83t\x83@\n\nend\x95\x5c\n";  // Shift_JIS bytes pass unchanged
    console_write(ConsoleStream::output, text.data(), text.size());
    // Pieces hold at most 65536 bytes, so this goes out as 65536 and 4464. Were the added CRs
    // counted as progress, the second piece would be cut short or lost.
    std::string long_text(70000, '\n');  // more than one piece
    console_write(ConsoleStream::output, long_text.data(), long_text.size());
    // In text mode these 5 bytes would become 7, one CR for each line feed.
    EXPECT_EQ(console_write_exact(ConsoleStream::output, "x\ny\r\n", 5), ConsoleWriteResult::written);  // past the text mode
    // Both descriptors on the capture must be gone before read_all, which does not share the file
    // with a writer and would get an empty string.
    _dup2(saved, _fileno(stdout));
    _close(saved);
    _close(capture);

    std::string expected = "\r\n\x83t\x83@\r\n\r\nend\x95\x5c\r\n";
    for (int i = 0; i < 70000; ++i) expected += "\r\n";
    expected += "x\ny\r\n";
    EXPECT_EQ(read_all("console.txt"), expected);
}

// On Windows "/" always starts an option, whatever follows it.
TEST(Win32CommandLine, SlashAlwaysStartsAnOption) {
    // Only the first byte decides, so even a path such as "/home/me/a.bmp" counts as an option,
    // while the slash inside "a/b.bmp" does not.
    for (const char* argument : {"/s", "/1r", "/?", "/", "/a.bmp", "/home/me/a.bmp", "//"}) {
        EXPECT_TRUE(platform_slash_starts_option(argument)) << argument;
    }
    EXPECT_FALSE(platform_slash_starts_option("-s"));
    EXPECT_FALSE(platform_slash_starts_option("a/b.bmp"));
}

}  // namespace
