// Reads back the C text that grix writes for a binary file: the name in the
// first comment line tells the file's kind, the values between the braces
// (decimal or 0x hexadecimal, 0 to 255, separated by commas) are its bytes.
#pragma once

#include <cstddef>

#include "common/buffer.h"
#include "common/records.h"
#include "view/input_kind.h"

// The marker that every such text starts with: "//バイナリデータ[".
inline constexpr char SOURCE_MARKER[] =
    "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[";
inline constexpr std::size_t SOURCE_MARKER_LENGTH = sizeof SOURCE_MARKER - 1;

// On STATUS_OK, *kind is pgd, pid or psp and *bytes (the caller's) holds the
// file's bytes. Otherwise nothing is held: 11, 16, or 17 when the SIZE line
// disagrees with the number of values.
Status decode_source_text(const unsigned char* text, std::size_t count, InputKind* kind, Buffer* bytes);
