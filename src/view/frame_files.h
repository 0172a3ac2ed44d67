// Several files shown as the frames of one sheet: read one at a time, each
// placed in its cell (view/frame_numbers.h) as soon as it is decoded, so
// that only the sheet and one frame are in memory at once.
#pragma once

#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "view/file_list.h"
#include "view/frame_grid.h"
#include "view/picture.h"

// On STATUS_OK *out is the sheet and *shape says how it is laid out.
// Otherwise *failed is the file *diagnosis is of: any status of
// read_whole_file or decode_input, too_large for a sheet too large, or
// not_one_sheet for a frame unlike the first or a sheet's C text among the
// files.
Status lay_out_files(const FileList& files, std::int64_t width, const FrameGrid& grid, Picture* out,
                     SheetShape* shape, const char** failed, Diagnosis* diagnosis = nullptr);
