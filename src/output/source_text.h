// The C-source text of an output file, apart from any file, so that it can
// be formatted in memory too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/name_field.h"

// Receives the text piece by piece; returns false to stop.
using TextSink = bool (*)(void* context, const char* bytes, std::size_t count);

// Room for an array name: the longest name and a leading "_".
inline constexpr int ARRAY_NAME_FIELD = NAME_FIELD + 1;

// The array's name for a file name: a byte that cannot stand in a C
// identifier becomes "_", and a name that starts with a digit, is empty or is
// a C keyword gets a leading "_". Bytes of 128 and more (a Japanese name),
// and the trail byte of a Shift_JIS character, are kept, as is a name that is
// an identifier already.
void array_name_of(const char* fname, char name[ARRAY_NAME_FIELD]);

// Formats the array of `count` bytes for the binary file fname + ext, with
// CR LF line ends, in decimal or hexadecimal (OutputForm::binary is taken as
// decimal). The comment lines name the file, its control bytes shown as
// escapes (common/name_text.h); the array is named by array_name_of. Returns false when the sink refused a piece.
bool format_source_text(const char* fname, const char* ext, const unsigned char* bytes,
                        std::int32_t count, OutputForm form, TextSink sink, void* context);

// The frames of a sprite sheet, each frame_bytes long, one after the other;
// kept, when not null, says of each (one byte, 0 for no) whether it is
// written.
struct SheetFrames {
    const unsigned char* bytes;
    std::uint32_t count;
    std::size_t frame_bytes;
    const unsigned char* kept;
};

// The C text of a sheet: the comment lines, then one two-dimensional array
// name[FRAMES][SIZE] of the frames kept, in their order, and, where kept is
// given (--skip-empty), the table name_cells[FRAMES] of their places.
bool format_sheet_source_text(const char* fname, const char* ext, const SheetFrames& frames, OutputForm form,
                              TextSink sink, void* context);
