// The platform tests' folder on Windows: a fresh one per test, entered as
// the current directory, so that patterns without a directory search it.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/console.h"

// Names stay ANSI bytes throughout: the helpers use the -A functions, never
// std::filesystem, which would read narrow names in another code page.
inline void remove_tree(const std::string& folder) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        // FindFirstFileA has already delivered the first entry, so the body runs before the next
        // one is fetched.
        do {
            const std::string name = data.cFileName;
            // Following "." or ".." would recurse without end or leave the folder. In a do loop,
            // continue still goes through FindNextFileA.
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            // A read-only file cannot be deleted, so the attribute is cleared first.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                remove_tree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &data));
        // Closed before the folder is removed, because an open search keeps a hold on it.
        FindClose(h);
    }
    // Only an empty folder can be removed, so this comes after its contents.
    RemoveDirectoryA(folder.c_str());
}

// An existing file is replaced and ends up holding the single byte "x".
inline void touch(const std::string& name) {
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    DWORD written = 0;
    WriteFile(h, "x", 1, &written, nullptr);
    CloseHandle(h);
}

// A file that cannot be opened and an empty one both give an empty string.
inline std::string read_all(const std::string& name) {
    std::string bytes;
    HANDLE h = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    // Read in pieces: 5000 bytes arrive as 4096 and 904, then a successful read of 0 bytes ends
    // the loop.
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(h, chunk, sizeof chunk, &n, nullptr) && n > 0) bytes.append(chunk, n);
    CloseHandle(h);
    return bytes;
}

class Win32Platform : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        std::random_device random;
        // The temporary path ends in a backslash already, so none is added.
        root_ = std::string(temp) + "grix_platform_" + std::to_string(random());
        // Fails when the folder exists, so a test does not start among another's files.
        ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
        char previous[MAX_PATH];
        // Taken before the change of directory below, as TearDown has to return there.
        GetCurrentDirectoryA(MAX_PATH, previous);
        previous_ = previous;
        ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
        // Set at both ends of a test, so that a code page chosen in one does not reach the next.
        platform_set_code_page(0);
    }
    void TearDown() override {
        platform_set_code_page(0);
        // The process must leave the folder first: Windows does not remove a current directory.
        SetCurrentDirectoryA(previous_.c_str());
        remove_tree(root_);
    }

    std::string root_;
    std::string previous_;
};
