// The writers of a converted image, one table row per output form: where
// the file goes (beside the output path, or at it) and how its bytes are
// made from the image and its plan. A sprite sheet's binary frames are one
// file each, named by their place; its C source is one file of them all.
// When the options' output is "-" the bytes go to standard output instead
// (a sheet's binary frames one after the other), and the output path is the
// one the file would have had, for the names inside a C text.
#pragma once

#include <cstdint>

#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"

struct OutputWriter {
    OutputForm form;
    // The file the form writes for an output path that carries the mode's
    // extension; false when it does not fit its field.
    bool (*file_path)(const char* output_path, char path[NAME_FIELD]);
    // Writes the image: 0, 13 or 14, with the reason in *diagnosis and, on
    // failure, the file it is about in failed_path (when not null): the .c
    // or its .h, "-" for standard output.
    Status (*write)(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]);
};

// The row of the form, or null for a value outside the enumeration.
const OutputWriter* output_writer(OutputForm form);

// The binary file of frame number `frame` of a sheet of count frames:
// "_" and its number before the extension, in as many digits as the last
// number needs, two at least (hero.psp, frame 3 of 12: hero_03.psp). False
// when it does not fit its field.
bool frame_file_path(const char* output_path, std::uint32_t frame, std::uint32_t count, char path[NAME_FIELD]);

// Writes the image in the options' form for the output path: 0, 13, 14, or
// STATUS_BAD_OPTION for a form outside the enumeration. C source with
// --header writes the header (output/header_writer.h) first. failed_path,
// when given, names the file a failure is of.
Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis = nullptr, char failed_path[NAME_FIELD] = nullptr);
