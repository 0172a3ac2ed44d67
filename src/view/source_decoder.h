// Reads back the C text that grix writes for a binary file: the name in the
// first comment line tells the file's kind, the values between the braces
// (decimal or 0x hexadecimal, 0 to 255, separated by commas) are its bytes.
// The C text of a sprite sheet says so in its //FRAMES[F x S byte] line:
// its array holds F arrays of S values, one frame's file each, and a table
// NAME_cells[F] may follow with the cell each frame was cut from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "view/input_kind.h"

struct SourceText {
    InputKind kind = InputKind::unknown;  // pgd, pid or psp
    Buffer bytes;                         // the file's bytes; a sheet's frames one behind the other
    bool sheet = false;
    std::uint32_t frames = 0;       // of a sheet
    std::uint64_t frame_bytes = 0;  // of each frame of a sheet
    Buffer cells;                   // a sheet's table of cells, 2 bytes a frame; empty without one
};

// On STATUS_OK *out holds what the text holds. Otherwise its buffers are
// empty and *diagnosis, when given, says why: 11; 16 for a text that is not
// grix's; 17 when the SIZE or the FRAMES line disagrees with the values, or
// the table of cells with the frames.
Status decode_source_text(const unsigned char* text, std::size_t count, SourceText* out,
                          Diagnosis* diagnosis = nullptr);

// The cell of a sheet's frame: its number in the table of cells, or without
// one the frame's own place.
std::uint32_t source_frame_cell(const SourceText& source, std::uint32_t frame);
