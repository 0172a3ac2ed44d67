// Run-length compressed BMP pixel data: RLE8 at 8 bits per pixel, RLE4 at 4.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"

// Receives each stored row (0 = the bottom row) once the stream is done
// with it: its (width * depth + 7) / 8 bytes with no padding, the left
// pixel of a byte in its high nibble at depth 4, valid during the call. A
// status other than Status::ok stops the decoding, which returns it.
using RleRowSink = Status (*)(void* context, std::int32_t stored_row, const unsigned char* row);

// Decodes the stream (from the first stored row to the end of the file; it
// always stores the bottom row first) one row at a time, each row handed
// over as soon as the stream moves on from it, so that no whole picture is
// held: rows in the order the stream finishes them, bottom row first, and
// every row once (pixels the stream leaves unset are index 0, rows it never
// draws all 0). Rows of no bytes are not handed over.
//
// STATUS_CANNOT_READ when the stream draws outside a row or the picture or
// ends before its end-of-bitmap code, STATUS_NO_MEMORY when the row cannot
// be obtained. On failure *diagnosis, when given, says where the stream
// broke (offsets count from data), or the bytes the row asked for.
Status decode_rle_rows(const unsigned char* data, std::size_t size, std::int32_t width, std::int32_t height,
                       std::int32_t depth, RleRowSink sink, void* context, Diagnosis* diagnosis = nullptr);
