// Replacements near the longest path the ANSI functions take, and against a
// target another program holds open, under Windows (and Wine).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/name_field.h"
#include "platform/search.h"
#include "support/platform_fixture_win32.h"

namespace {

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    const HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(h, &data));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

bool replace(const std::string& path, const char* bytes) {
    ReplacingFile out;
    if (!out.begin(path.c_str())) return false;
    if (!file_write_all(out.handle(), bytes, std::strlen(bytes))) return false;
    return out.commit();
}

// A folder whose path, with a separator and a name of name_length bytes
// after it, is length bytes long: the path of that name in it.
std::string path_of_length(std::size_t length, std::size_t name_length) {
    const std::size_t folder = length - 1 - name_length;
    const std::string name = "f" + std::string(folder - 1, 'o');
    EXPECT_TRUE(CreateDirectoryA(name.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << folder;
    return name + "\\" + std::string(name_length - 4, 'n') + ".psp";
}

TEST_F(Win32Platform, PathsUpTo259BytesAreReplacedWhenTheirNameFitsATemporary) {
    for (const std::size_t length : {std::size_t{242}, std::size_t{250}, std::size_t{258}, std::size_t{259}}) {
        for (const std::size_t name : {SHORT_TEMPORARY_NAME_BYTES, std::size_t{12}, std::size_t{30}}) {
            const std::string path = path_of_length(length, name);
            ASSERT_EQ(path.size(), length);
            EXPECT_TRUE(replace(path, "new")) << length << " " << name << ": " << file_last_error().code;
            EXPECT_TRUE(replace(path, "newer")) << length << " " << name << ": " << file_last_error().code;
            EXPECT_EQ(read_all(path), "newer");
            const std::string folder = path.substr(0, path.rfind('\\'));
            EXPECT_EQ(names_in(folder), std::vector<std::string>{path.substr(folder.size() + 1)});
            remove_tree(folder);
        }
    }
}

// A killed run's temporaries of either length are no pictures, though
// "*.*" matches every name.
TEST_F(Win32Platform, SearchesPassOverTemporariesOfEitherLength) {
    for (const std::string& name : {std::string(SHORT_UNFINISHED_PREFIX) + "ab12", std::string("GRIX~AB13"),
                                   std::string(UNFINISHED_PREFIX) + "0123abcd", std::string("a.bmp")}) {
        touch(name);
    }
    DirectorySearch search;
    char name[NAME_FIELD];
    std::vector<std::string> found;
    if (search.begin("*.*", name) == SearchReason::found) {
        do {
            found.emplace_back(name);
        } while (search.next(name));
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{".", "..", "a.bmp"}));
}

TEST_F(Win32Platform, ANameTooShortForAnyTemporaryIsNotCreated) {
    const std::string path = path_of_length(259, SHORT_TEMPORARY_NAME_BYTES - 1);
    Replacement replacement{};
    EXPECT_FALSE(file_replacement_begin(path.c_str(), &replacement));
    EXPECT_TRUE(replacement.no_temporary);
    EXPECT_EQ(file_last_error().reason, SystemReason::name_too_long);
    const std::string folder = path.substr(0, path.rfind('\\'));
    EXPECT_TRUE(names_in(folder).empty());
}

// Held without leave to delete it, the target cannot be replaced: the
// replacement fails as in use and leaves nothing, ReplaceFile's own
// temporary included; in a set, no other file takes its place either.
TEST_F(Win32Platform, ATargetHeldOpenLeavesNoTemporary) {
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    ASSERT_TRUE(replace("sub\\a.c", "old c"));
    ASSERT_TRUE(replace("sub\\a.h", "old h"));
    // Others may read and write it, as an editor lets them, but not
    // delete it: a temporary is begun, and only the replacement fails.
    const HANDLE held = CreateFileA("sub\\a.h", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(replace("sub\\a.h", "new h"));
    EXPECT_EQ(file_last_error().reason, SystemReason::in_use);
    EXPECT_EQ(names_in("sub"), (std::vector<std::string>{"a.c", "a.h"}));

    FileSet set{};
    for (const char* path : {"sub\\a.c", "sub\\a.h"}) {
        Replacement replacement{};
        ASSERT_TRUE(file_set_begin(&set, path, &replacement));
        EXPECT_TRUE(file_write_all(replacement.file, "new", 3));
        ASSERT_TRUE(file_set_keep(&set, path, &replacement, std::strcmp(path, "sub\\a.h") == 0));
    }
    char failed[NAME_FIELD] = {};
    EXPECT_FALSE(file_set_commit(&set, failed));
    EXPECT_STREQ(failed, "sub\\a.h");
    EXPECT_EQ(file_last_error().reason, SystemReason::in_use);
    CloseHandle(held);
    EXPECT_EQ(read_all("sub\\a.c"), "old c");
    EXPECT_EQ(read_all("sub\\a.h"), "old h");
    EXPECT_EQ(names_in("sub"), (std::vector<std::string>{"a.c", "a.h"}));
}

}  // namespace
