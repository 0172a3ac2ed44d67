// The C-source text of an output file, apart from any file, so that it can
// be formatted in memory too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"

// Receives the text piece by piece; returns false to stop.
using TextSink = bool (*)(void* context, const char* bytes, std::size_t count);

// Formats the array of `count` bytes for the binary file fname + ext, with
// CR LF line ends, in decimal or hexadecimal (OutputForm::binary is taken as
// decimal). Returns false when the sink refused a piece.
bool format_source_text(const char* fname, const char* ext, const unsigned char* bytes,
                        std::int32_t count, OutputForm form, TextSink sink, void* context);
