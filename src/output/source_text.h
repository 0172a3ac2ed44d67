// The C-source text of an output file, apart from any file, so that it can
// be formatted in memory too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/name_field.h"
#include "output/c_names.h"

// Receives the text piece by piece; returns false to stop.
using TextSink = bool (*)(void* context, const char* bytes, std::size_t count);

// What the text names: the binary file it holds (fname + ext, as the
// comment lines give it), its array, and the header it includes.
struct SourceTextNames {
    const char* fname;
    const char* ext;
    const char* array_name;   // null: array_name_of(fname)
    const char* header_name;  // the header's file name for #include "..."; null: none
};

// Formats the array of `count` bytes, with CR LF line ends, in decimal or
// hexadecimal (OutputForm::binary is taken as decimal). The comment lines
// name the file, its control bytes shown as escapes (common/name_text.h).
// Without a header the text is the converter's of old, byte for byte.
// Returns false when the sink refused a piece.
bool format_source_text(const SourceTextNames& names, const unsigned char* bytes, std::int32_t count,
                        OutputForm form, TextSink sink, void* context);

// The same for the binary file fname + ext, its array named by
// array_name_of, without a header.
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
    // An animation's: each frame's duration in milliseconds, count of them;
    // null for a sheet.
    const std::uint32_t* durations = nullptr;
};

// The C text of a sheet: the comment lines, then one two-dimensional array
// name[FRAMES][SIZE] of the frames kept, in their order, and, where kept is
// given (--skip-empty), the table name_cells[FRAMES] of their places
// (companion_name_of the array and "cells"); for an animation, then the
// table name_durations[FRAMES] of the kept frames' milliseconds.
bool format_sheet_source_text(const SourceTextNames& names, const SheetFrames& frames, OutputForm form,
                              TextSink sink, void* context);
