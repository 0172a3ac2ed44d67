#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/address_space_posix.h"
#include "support/platform_fixture_posix.h"

namespace fs = std::filesystem;

namespace {

struct SearchResult {
    SearchReason reason;
    std::vector<std::string> names;
};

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
    return result;
}

using Names = std::vector<std::string>;

TEST_F(PosixPlatform, MatchesStarAndQuestionMarkOnlyAndSortsWithLettersFoldedUp) {
    fs::create_directory("pics");
    for (const char* name : {"b.bmp", "a.bmp", "A.BMP", "[x].bmp", "x.bmp", "_z.bmp", "ab.bmp", "c.txt",
                             "x.bmp.bak", "Y.BMP"}) {
        touch(std::string("pics/") + name);
    }
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        // Folded to capitals, "_" (5F) sorts after the letters and "[" (5B);
        // equal folded names fall back to plain byte order.
        {"pics/*.bmp", {"A.BMP", "a.bmp", "ab.bmp", "b.bmp", "x.bmp", "Y.BMP", "[x].bmp", "_z.bmp"}},
        {"pics\\?.bmp", {"A.BMP", "a.bmp", "b.bmp", "x.bmp", "Y.BMP"}},
        {"pics/[x].bmp", {"[x].bmp"}},  // a bracket is a plain byte
        {"pics/y.bmp", {"Y.BMP"}},
        {"pics/*.b*", {"A.BMP", "a.bmp", "ab.bmp", "b.bmp", "x.bmp", "x.bmp.bak", "Y.BMP", "[x].bmp", "_z.bmp"}},
        {"pics/*X*", {"c.txt", "x.bmp", "x.bmp.bak", "[x].bmp"}},
        {"pics/*.*", {".", "..", "A.BMP", "a.bmp", "ab.bmp", "b.bmp", "c.txt", "x.bmp", "x.bmp.bak", "Y.BMP",
                      "[x].bmp", "_z.bmp"}},
    };
    for (const Case& c : cases) {
        SearchResult result = search(c.pattern);
        EXPECT_EQ(result.reason, SearchReason::found) << c.pattern;
        EXPECT_EQ(result.names, c.expected) << c.pattern;
    }
}

TEST_F(PosixPlatform, DriveIsPartOfTheNameAndMatchedAsTyped) {
    fs::create_directories("C:/img");
    touch("C:/img/icon.bmp");
    touch("C:a.bmp");
    touch("c:ab.bmp");  // another file on POSIX, not the drive c:
    EXPECT_EQ(search("C:\\img\\*.bmp").names, Names{"icon.bmp"});
    EXPECT_EQ(search("C:a*.bmp").names, Names{"a.bmp"});
    EXPECT_EQ(search("c:a*.bmp").names, Names{"ab.bmp"});
    EXPECT_EQ(search("C:a.bmp").names, Names{"a.bmp"});
}

TEST_F(PosixPlatform, ReasonsWhenNothingIsYielded) {
    fs::create_directory("pics");
    touch("pics/a.bmp");
    touch("plain");
    fs::create_directory_symlink("loop", "loop");
    struct Case {
        const char* pattern;
        SearchReason reason;
    };
    const Case cases[] = {
        {"pics/*.pgd", SearchReason::no_entry},     // no match
        {"missing/*.bmp", SearchReason::no_entry},  // no folder
        {"plain/*.bmp", SearchReason::no_entry},    // a component that is a file
        {"loop/*.bmp", SearchReason::other},        // a folder that cannot be opened
    };
    for (const Case& c : cases) EXPECT_EQ(search(c.pattern).reason, c.reason) << c.pattern;
}

// The names of the matches do not fit into what is left of the address
// space: the search must report that, not crash and not claim no match.
TEST_F(PosixPlatform, SearchWithoutMemoryReportsNoMemory) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    fs::create_directory("many");
    const std::string stem(200, 'n');
    for (int i = 0; i < 4000; ++i) touch("many/" + stem + std::to_string(i) + ".bmp");

    const int result = in_child([] {
        if (!limit_address_space(64 * 1024)) return 100;
        DirSearch* handle = nullptr;
        char name[260];
        SearchReason reason = dir_search_begin("many/*.bmp", &handle, name);
        return reason == SearchReason::no_memory ? 0 : 1 + static_cast<int>(reason);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(PosixPlatform, TrailByteBackslashStaysPartOfTheName) {
    const std::string hyo = "\x95\x5c";  // 表
    fs::create_directory(hyo);
    touch(hyo + "/a.bmp");
    touch(hyo + ".bmp");

    platform_set_code_page(932);
    EXPECT_EQ(search(hyo + "\\*.bmp").names, Names{"a.bmp"});
    EXPECT_EQ(search("?.bmp").names, Names{hyo + ".bmp"});  // one character
    FileHandle file;
    ASSERT_TRUE(file_open_read((hyo + "\\a.bmp").c_str(), &file));
    EXPECT_TRUE(file_close(file));

    // Without lead bytes the 5C separates: the folder 95 does not exist.
    platform_set_code_page(0);
    EXPECT_EQ(search(hyo + "\\*.bmp").reason, SearchReason::no_entry);
    EXPECT_EQ(search("?.bmp").reason, SearchReason::no_entry);
}

}  // namespace
