// The in-memory entry of grix-view: the bytes of one input file in, the
// picture out. Any bytes at all are safe to hand it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "view/frame_grid.h"
#include "view/input_kind.h"
#include "view/picture.h"
#include "view/source_decoder.h"

// What one file holds: its picture, or when it is the C text of a sheet,
// the frames of that (*sheet, with sheet->sheet set; *picture is empty).
// kind comes from the file's name; with unknown the content decides (a .pgd
// header or the first line of a C text). width is the -w value, 0 when none
// was given; only a sprite uses it. Status::ok, no_memory, not_grix_file,
// size_mismatch or needs_width; on any other than Status::ok both are empty
// and *diagnosis, when given, holds what was wrong.
Status decode_input(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                    Picture* picture, SourceText* sheet, Diagnosis* diagnosis = nullptr);

// The frames of a sheet's C text (decode_input's *sheet) laid out in the
// grid: each frame in the cell its table of cells gives, or in the order
// they stand. *shape says how. Also 15, and 19 for a frame unlike the first
// or a sheet without frames; what is wrong with a frame names its cell and
// the cell's place on the sheet.
Status lay_out_source_sheet(const SourceText& sheet, std::int64_t width, const FrameGrid& grid, Picture* out,
                            SheetShape* shape, Diagnosis* diagnosis = nullptr);

// One file as grix-view shows it: its picture in the grid (as it is, with
// no margin and one column), or the frames of a sheet's C text laid out as
// above. shape may be null.
Status decode_file(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                   const FrameGrid& grid, Picture* out, SheetShape* shape, Diagnosis* diagnosis = nullptr);

// decode_file with every cell in one row, no spacing and no margin.
Status decode_picture(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                      Picture* out, Diagnosis* diagnosis = nullptr);
