// Where the files of a sheet go: grix names a sheet's frames name_00.psp,
// name_01.psp, ... by the cell each was cut from, and leaves out the empty
// ones under --skip-empty, so that the names alone put the frames back in
// their cells.
#pragma once

#include <cstdint>

#include "view/file_list.h"

// The cell number of a frame's file named as grix names them (the row of
// frames of output/output_writers.h): "_" and two digits or more (a number
// below 65,536) at the end of the name, before its extension.
// *stem_length is the length of the path before the "_". False for any
// other name.
bool frame_number_of(const char* path, std::size_t* stem_length, std::uint32_t* number);

struct FilePlacement {
    bool by_number;      // each file goes to the cell of its number
    std::int64_t cells;  // the largest number and 1, or the files
};

// By number when there are several files and every one is a frame of one
// sheet by its name: the same path but for the number, the numbers all
// different. Otherwise the files fill the cells in their order.
FilePlacement place_files(const FileList& list);

// The cell of the file that stands at `index` in the list.
std::int64_t file_cell(const FilePlacement& placement, const char* path, std::int64_t index);
