// A file name where it becomes text: a line on standard error, the comment
// of a C source. Each control byte (below 0x20, and 0x7F) is shown as an
// escape, so that a name cannot end a line, break a comment or drive a
// terminal: \t, \n and \r for tab, line feed and carriage return, \xhh (two
// lower-case hexadecimal digits) for every other. All other bytes stay as
// they are; no byte of a Shift_JIS or UTF-8 character is a control byte.
// The name itself, on disk and in the outputs' names, is never changed.
#pragma once

#include <cstddef>

// Receives the shown name piece by piece.
using NamePiece = void (*)(void* context, const char* bytes, std::size_t count);

void show_name(const char* name, std::size_t count, NamePiece piece, void* context);
