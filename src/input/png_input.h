// A PNG file as the conversion's index picture: an indexed PNG gives its
// indices, as a palette BMP with the same indices would; with -c any PNG
// gives the grey levels its colours decide.
#pragma once

#include <span>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/index_picture.h"
#include "common/mode_rules.h"
#include "common/status.h"
#include "input/colour_mapping.h"
#include "input/png_reader.h"

struct PngPlan {
    ModePlan mode;
    PngHeader header;
    bool by_colour;
};

// The checks in the order BMP has them: the header (12), the mode's
// dimensions (7, 8, 9), without -c a colour type other than indexed (10),
// the mode's limits and the decoded picture's (15). Nothing is decoded.
Status plan_png(std::span<const unsigned char> file, Mode mode, bool by_colour, PngPlan* plan,
                Diagnosis* diagnosis);

// Decodes the file plan_png passed (12 for damaged data, 11 when memory
// runs out) into *picture, one byte a pixel; with -c the colours become
// levels 0 to 3 and 4 for transparent (10 when the rules refuse them, and
// *colours says why or which colour became which level).
Status extract_png_picture(std::span<const unsigned char> file, const PngPlan& plan, IndexPicture* picture,
                           ColourReport* colours, Diagnosis* diagnosis);

// The facts of a reader's failure, for the diagnostic line.
void diagnose_png_error(Status status, const PngError& error, Diagnosis* diagnosis);
