// Any picture file as the conversion's index picture: the format is told by
// the file's first bytes (input/picture_format.h), never by its name, and
// each format's reader checks it in the same order.
#pragma once

#include <span>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/index_picture.h"
#include "common/mode_rules.h"
#include "common/status.h"
#include "input/bmp_checks.h"
#include "input/bmp_colour_reader.h"
#include "input/colour_mapping.h"
#include "input/picture_format.h"
#include "input/png_input.h"

struct PicturePlan {
    PictureFileFormat format;
    bool by_colour;
    ModePlan mode;                // the mode's sizes, whatever the format
    BmpPlan bmp;                  // a BMP by its indices
    BmpColourPlan bmp_colours;    // a BMP by its colours (-c)
    PngPlan png;
};

// Every check of the file for the options' mode, in the order each reader
// has them: a header that cannot be read (12; a file that is neither PNG
// nor BMP too), the mode's dimensions (7, 8, 9), what the format or -c
// cannot take (10), the limits (15), the rows inside the file (12).
Status plan_picture(std::span<const unsigned char> file, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis);

// The index picture of a file that plan_picture passed: 12 for damaged
// data, 11 when memory runs out, and with -c 10 when the colour rules
// refuse the colours. *colours tells what the colour rules did.
Status extract_picture(std::span<const unsigned char> file, const PicturePlan& plan, IndexPicture* picture,
                       ColourReport* colours, Diagnosis* diagnosis);
