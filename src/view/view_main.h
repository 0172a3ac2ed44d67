#pragma once

#include "view/frame_grid.h"
#include "view/picture.h"

// The whole run of grix-view: options, read, decode (one file or standard
// input, "-", or several files as the frames of one sheet), then the
// drawing on standard output or the BMP or PNG. A failure gets the line that names its file and facts, then
// the status's message. Returns the exit status: that of Status::ok,
// bad_option, no_match, or no_memory to not_one_sheet.
int view_main(int argc, char** argv);

// What takes the picture of a run in place of its drawing or its -o file:
// the web page, which draws the picture itself. It may keep the pixels
// (*picture is the run's to give away). grid is the layout the frames were
// placed by, as the options gave it (the page draws the sheet's grid).
struct PictureTaker {
    void* context;
    void (*take)(void* context, Picture* picture, const SheetShape& shape, const FrameGrid& grid);
};

// The same run, with the options, the files and every line of a failure
// as view_main has them, but the picture handed to taker.
int view_main_taking(int argc, char** argv, const PictureTaker& taker);
