/*
 * Runs the Windows directory search against real files in the fixture's folder and compares
 * complete result lists. A helper drives one search from begin to end and sorts the names, so the
 * tests do not depend on the order in which the system yields them. The tests cover wildcards,
 * drive prefixes, the reasons for an empty result and double-byte names, the last only under code
 * page 932.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/platform_fixture_win32.h"

namespace {


struct SearchResult {
    SearchReason reason;
    std::vector<std::string> names;  // sorted: the system's order is its own
};

SearchResult search(const std::string& pattern) {
    SearchResult result{};
    DirSearch* handle = nullptr;
    char name[260];
    result.reason = dir_search_begin(pattern.c_str(), &handle, name);
    if (result.reason != SearchReason::found) {
        // A failed begin must leave no handle, since the caller has nothing to end.
        EXPECT_EQ(handle, nullptr);
        return result;
    }
    // The first name came with begin, so it is stored before next is called; a plain while loop
    // would lose it.
    do {
        result.names.emplace_back(name);
    } while (dir_search_next(handle, name));
    dir_search_end(handle);
    // Sorted by byte value, so the expected lists put "Y" (59) before "[" (5B) and "a" (61).
    std::sort(result.names.begin(), result.names.end());
    return result;
}

using Names = std::vector<std::string>;

TEST_F(Win32Platform, YieldsWhatTheSystemMatchesWithoutFiltering) {
    ASSERT_TRUE(CreateDirectoryA("pics", nullptr));
    // A folder whose name fits the pattern, to show that entries are not limited to files.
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
    // The drive test needs a root that starts with a letter and colon; any other root stops it
    // here.
    ASSERT_EQ(drive[1], ':');
    EXPECT_EQ(search(root_ + "\\a.bmp").names, Names{"a.bmp"});
    // A drive without a directory is that drive's current directory, here ours.
    EXPECT_EQ(search(drive + "a*.bmp").names, Names{"a.bmp"});
}

TEST_F(Win32Platform, ReasonsWhenNothingIsYielded) {
    ASSERT_TRUE(CreateDirectoryA("pics", nullptr));
    // With a file present, the first search fails for its pattern and not for an empty folder.
    touch("pics\\a.bmp");
    EXPECT_EQ(search("pics\\*.pgd").reason, SearchReason::no_entry);     // no match
    EXPECT_EQ(search("missing\\*.bmp").reason, SearchReason::no_entry);  // no folder
    // A name the system refuses outright is none of the other reasons.
    EXPECT_EQ(search("pics\\*.bmp\\x").reason, SearchReason::other);
}

TEST_F(Win32Platform, TrailByteBackslashStaysPartOfTheName) {
    if (GetACP() != 932) GTEST_SKIP() << "needs the ANSI code page 932 (LC_ALL=ja_JP.UTF-8 under Wine)";
    platform_init();
    const std::string hyo = "\x95\x5c";  // 表
    ASSERT_TRUE(CreateDirectoryA(hyo.c_str(), nullptr));
    touch(hyo + "\\a.bmp");
    touch(hyo + ".bmp");
    EXPECT_EQ(search(hyo + "\\*.bmp").names, Names{"a.bmp"});
    EXPECT_EQ(search("?.bmp").names, Names{hyo + ".bmp"});  // one character
    FileHandle file;
    ASSERT_TRUE(file_open_read((hyo + "\\a.bmp").c_str(), &file));
    EXPECT_TRUE(file_close(file));
    // The name is also written through ReplacingFile and then searched for, so that writing and
    // searching must agree that this 5C belongs to the character and separates nothing.
    ReplacingFile out;
    ASSERT_TRUE(out.begin((hyo + "\\out.pgd").c_str()));
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(search(hyo + "\\*.pgd").names, Names{"out.pgd"});
}

}  // namespace
