// The one stage above the readers: it finds the reader by the file's first
// bytes and asks it its questions in one order for every format, judging
// between them what no reader judges itself: the mode's rules, whether the
// picture can be converted by its indices or (-c) by its colours, and the
// limits. The rows are then the reader's to deliver (input/picture_readers.h).
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/mode_rules.h"
#include "common/status.h"
#include "input/picture_header.h"
#include "input/picture_readers.h"
#include "input/picture_source.h"

struct PicturePlan {
    const PictureReader* reader = nullptr;
    PictureHeader header;
    ModePlan mode{};
    bool by_colour = false;
};

// Every check of the file for the options' mode, in this order:
//  12  no reader knows the file (an empty one, or one of another format),
//      or its header cannot be read;
//  7, 8, 9  the mode's rule for the dimensions;
//  10  the pixels cannot be converted by index (without -c) or by colour;
//  15  the mode's limits, the reader's own, the buffer that -c gathers
//      the pixels in;
//  12  the rows cannot be read from the file.
// Nothing of the rows is read. On failure *diagnosis, when given, holds
// the facts.
Status plan_picture(const PictureSource& source, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis);
