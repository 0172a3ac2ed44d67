// Which of the files grix writes an input is taken to be.
#pragma once

#include <cstddef>
#include <cstdint>

enum class InputKind : std::uint8_t { unknown, pgd, pid, psp, source };

// By the extension of the name (from its last dot), ASCII letters in either
// case; unknown for any other.
InputKind kind_from_name(const char* name);

// The kind of a bare extension such as ".pgd" (dot included) of count bytes.
InputKind kind_from_extension(const char* ext, std::uint64_t count);

// Whether the extension of the name (from its last dot) is lower_extension
// (".bmp", dot included, in lower case), ASCII letters of the name in either
// case: the one comparison every kind of file is told by.
bool has_extension_nocase(const char* name, const char* lower_extension);

// The kind of what standard input holds, which has no name to tell it: the
// content first (a .pgd header, the first line of grix's C text), then -w
// (width_given), which only a .psp needs, then a size of exactly a .pid's
// 256 bytes. Unknown for anything else, which grix-view refuses: a .psp
// cannot be told from other bytes, and without -w it could not be shown.
InputKind standard_input_kind(const unsigned char* bytes, std::size_t count, bool width_given);
