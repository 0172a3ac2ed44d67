// The sprite sheet a run cut, as the page draws it: the grid over the
// original, and each frame file at its cell in the result. Worked out by
// grix's own rules from the run's own arguments and input, so that the grid
// is the one grix cut and the names are the ones grix wrote.
#pragma once

#include <cstdint>

#include "web/json_text.h"

// The grid of a sheet as the page draws it, whoever laid it out: grix
// cutting a picture, or grix-view placing frames.
struct SheetGridRecord {
    std::int64_t width, height;  // of the whole picture
    std::int64_t columns, rows;
    std::int64_t cell_width, cell_height;
    std::int64_t margin, spacing;
};

// The grid's members of the record below, from "width" to "spacing"; the
// caller writes the braces and the members around them.
void write_sheet_grid_members(JsonText* json, const SheetGridRecord& grid);

// For a command line with --sheet (or a settings file whose lines give the
// input one) and one input that grix reads:
//   {"width":n, "height":n, "columns":n, "rows":n, "cell_width":n,
//    "cell_height":n, "margin":n, "spacing":n, "whole":bool,
//    "left_x":n, "left_y":n, "frames":["hero_00.psp", ...]|null,
//    "list":"hero.psp.frames"|null}
// "whole": the picture is a whole number of cells (otherwise grix refused
// it, and left_x, left_y say what is over); "frames": the file of each cell
// in binary form, by its number, null for C source (one file of them all);
// "list": the list of frames written beside them (output/frame_list.h),
// which names the cells --skip-empty kept, null where "frames" is.
// null for any other command line, or when the input cannot be read.
void write_sheet_json(JsonText* json, int argc, char** argv);
