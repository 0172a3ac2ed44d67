// A sheet's frames as the list grix writes beside them names them
// (output/frame_list.h), so that a frame the last run of the sheet left
// behind is never shown as one of its own: given the list alone, its frames
// are the files shown, in their cells; given files that are all frames of
// one sheet by their names (hero_*.psp) with a list beside them, or given
// beside their list, only those the list names are. Either way the list's columns lay the cells out
// unless --columns was given, and its cells' width is the frames' unless
// -w was.
#pragma once

#include <cstdint>

#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "view/file_list.h"
#include "view/frame_grid.h"

// On Status::ok *listed holds the files to show, or nothing when the given
// ones stand as they are (a list given that is not there among them, to
// fail as a missing file does). Otherwise list_path is the list *diagnosis is of:
// not_grix_file (Fact::frame_list_broken), cannot_read, no_memory, or
// not_one_sheet (Fact::sheet_no_frames) for a list that leaves no frame.
Status follow_frame_list(const FileList& given, FileList* listed, FrameGrid* grid, std::int64_t* width,
                         char list_path[NAME_FIELD], Diagnosis* diagnosis);
