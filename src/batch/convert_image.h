// One loaded input file through the whole conversion, in memory.
#pragma once

#include "common/buffer.h"
#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "image/conversion_warnings.h"
#include "input/colour_ranking.h"
#include "input/picture_source.h"

// What a conversion has to tell beside its status: with -c, what the colour
// rules did (filled either way), and for an output that exists, what would
// make it silently wrong (none under -q).
struct ConvertReport {
    ColourReport colours;
    ConvertWarnings warnings;
};

// Runs the file through the reader's plan, extraction, encoding and the
// container, releasing the file as soon as it is no longer needed. The
// format is told by the file's first bytes (PNG or BMP). On STATUS_OK,
// *output holds the bytes of the output file (empty for a sprite of no
// pixels) and the plan they were made by; otherwise its bytes are empty and
// the status is bad_width_1bit to cannot_read or too_large (bad_option for a
// mode outside the enumeration), and
// *diagnosis, when given, holds the facts of the failure.
Status convert_image(const ConvertOptions& options, Buffer file, ConvertedImage* output,
                     Diagnosis* diagnosis = nullptr, ConvertReport* report = nullptr);

// The same for a file read through its source, its rows streamed from the
// reader to the encoders: no whole index picture is held, but under -c one
// byte a pixel while the colours are learnt.
Status convert_source(const ConvertOptions& options, const PictureSource& source, ConvertedImage* output,
                     Diagnosis* diagnosis = nullptr, ConvertReport* report = nullptr);

// A picture of no pixels (a width or height of 0) converts, but to a file
// that shows nothing, or to C source of an empty array, which C compilers
// reject: fills *warning and returns true for one.
bool find_empty_picture_warning(const ConvertOptions& options, std::int32_t width, std::int32_t height,
                                Diagnosis* warning);

// The warnings of a whole picture once it is converted, in the order they
// are told: what -c made of its colours, the order of its palette and its
// pixels without a level, a picture of no pixels (none under -q). Each goes
// through add_warning, so that a full list counts them.
void add_picture_warnings(const ConvertOptions& options, const ColourReport& colours, const PaletteHead& palette,
                          const IndexCensus& census, const ModePlan& mode, ConvertWarnings* warnings);
