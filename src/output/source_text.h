// The C-source text of an output file, apart from any file, so that it can
// be formatted in memory too.
#pragma once

#include <cstddef>
#include <cstdint>

// Receives the text piece by piece; returns false to stop.
using TextSink = bool (*)(void* context, const char* bytes, std::size_t count);

// Formats the array of `count` bytes for the binary file fname + ext, with
// CR LF line ends, in decimal (output_form 1) or hexadecimal (2). Returns
// false when the sink refused a piece.
bool format_source_text(const char* fname, const char* ext, const unsigned char* bytes,
                        std::int32_t count, std::uint8_t output_form, TextSink sink, void* context);
