#pragma once

#include <cstdint>

#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "output/source_text.h"
#include "platform/file_system.h"

// The .c file beside path that write_source_file writes; false when it does
// not fit its field.
bool source_path_of(const char* path, char source_path[NAME_FIELD]);

// Stores the bytes as a C array in the .c file beside path, or on standard
// output when the options' output is "-" (the text then names the file path
// names). The array takes --name or the name made from path; with --header
// the text includes the header beside it (header_writer.h) where its name
// can stand in an #include. Status::ok, cannot_create or cannot_write, with
// the reason in *diagnosis when given.
Status write_source_file(const char* path, const unsigned char* bytes, std::int32_t count,
                         const ConvertOptions& options, Diagnosis* diagnosis = nullptr,
                         const FileSystem& files = platform_file_system());

// The frames of a sprite sheet as one C file beside path (or on standard
// output), the same way.
Status write_sheet_source_file(const char* path, const SheetFrames& frames, const ConvertOptions& options,
                               Diagnosis* diagnosis = nullptr, const FileSystem& files = platform_file_system());

// The image as the C source for the output path: one array, or a sheet's
// frames kept as one array of arrays. On failure failed_path (when not
// null) names the .c file, or "-".
Status write_image_source(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                          const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]);
