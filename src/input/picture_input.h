// The one stage above the readers: it finds the reader by the file's first
// bytes and asks it its questions in one order for every format, judging
// between them what no reader judges itself: the mode's rules, whether the
// picture can be converted by its indices or (-c) by its colours, and the
// limits. The rows are then the reader's to deliver (input/picture_readers.h).
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/mode_rules.h"
#include "common/sheet_layout.h"
#include "common/status.h"
#include "input/picture_header.h"
#include "input/picture_readers.h"
#include "input/picture_source.h"

struct PicturePlan {
    const PictureReader* reader = nullptr;
    PictureHeader header;
    // The whole picture's size, which the rows have.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The mode's sizes of one output: of the picture, or of one cell of a
    // sheet.
    ModePlan mode{};
    bool by_colour = false;
    bool sheet = false;  // --sheet: the cells are the outputs
    // An animation of several frames: the frames are the outputs, their rows
    // one frame after the other (height is frame_height times the frames),
    // and cells a grid of one column of them.
    bool animation = false;
    std::uint32_t frame_height = 0;
    SheetLayout cells;
};

// Whether the plan's outputs are frames, one a cell: a sheet's or an
// animation's.
inline bool plan_has_frames(const PicturePlan& plan) { return plan.sheet || plan.animation; }

// Every check of the file for the options' mode, in this order:
//  12  no reader knows the file (an empty one, or one of another format),
//      or its header cannot be read;
//  2   --sheet on an animation of several frames;
//  7, 8, 9  the mode's rule for the dimensions (of the cells, for a sheet),
//      then a sheet that is not a whole grid of its cells;
//  10  the pixels cannot be converted by index (without -c) or by colour;
//  15  the pixel budget (options.max_pixels), a sheet of too many cells,
//      the mode's limits, the reader's own, the buffer that -c gathers
//      the pixels in;
//  12  the rows cannot be read from the file;
//  15  a side of the picture past LIMITS.side, which no other rule refused.
// Nothing of the rows is read. On failure *diagnosis, when given, holds
// the facts.
Status plan_picture(const PictureSource& source, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis);
