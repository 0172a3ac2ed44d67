// The C header file beside a C source output (--header), named like its
// .c file with ".h".
#pragma once

#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "output/header_text.h"
#include "platform/file_system.h"

// The .h file beside path (an output path with the mode's extension); false
// when it does not fit its field.
bool header_path_of(const char* path, char header_path[NAME_FIELD]);

// Whether a file name can stand in `#include "name"`: C leaves a name with
// a quote, a backslash, "//", "/*" or a control byte undefined there (a
// Shift_JIS trail byte that is a backslash counts too), and such a C source
// goes without the include.
bool can_be_included(const char* file_name);

// The facts of one picture's header: its plan's sides, the image's bytes
// and, for a sprite, the height its tiles cover.
HeaderFacts picture_header_facts(const ConvertedImage& image, const char* array_name);

// Writes the header for the output path: Status::ok, cannot_create or
// cannot_write, with the reason in *diagnosis when given.
Status write_header_file(const char* path, const HeaderFacts& facts, Diagnosis* diagnosis = nullptr,
                         const FileSystem& files = platform_file_system());

// The header of the image for the output path, its array named as its C
// source names it; a sheet's says the whole picture's sides, its grid, the
// frames kept and, with --skip-empty, the table of their cells. On failure
// failed_path (when not null) names the header.
Status write_image_header(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                          const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]);
