// File names in the tests are byte strings in the system's code page, the
// way grix gets them. std::filesystem reads narrow strings differently on
// Windows, so names go between the two only through these.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path path_from_bytes(const std::string& bytes);

// The path's bytes with "/" between its parts.
std::string generic_bytes(const std::filesystem::path& path);

// The path's bytes in the system's own form, to hand to a program.
std::string native_bytes(const std::filesystem::path& path);

// The code page of those bytes: Windows' ANSI code page; 0 on POSIX, where a
// name is its bytes whatever the locale.
unsigned names_code_page();

// Whether grix, run as run_grix runs it, writes its standard error in
// English: always on POSIX, where run_grix sets the C locale; on Windows
// unless the system is Japanese.
bool runs_in_english();
