// The mode's binary files: the one file of a picture, or a sheet's frames,
// a file each, named by the cell it was cut from so that a number never
// moves when the art changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "platform/file_system.h"

// The file of frame number `frame` of a sheet of count frames: "_" and its
// number before the extension, in as many digits as the last number needs,
// two at least (hero.psp, frame 3 of 12: hero_03.psp). False when it does
// not fit its field.
bool frame_file_path(const char* output_path, std::uint32_t frame, std::uint32_t count, char path[NAME_FIELD]);

// The cell number of a frame's file named so: "_" and two digits or more (a
// number below 65,536) at the end of the name, before its extension.
// *stem_length is the length of the path before the "_". False for any
// other name.
bool frame_file_number(const char* path, std::size_t* stem_length, std::uint32_t* number);

// The image's bytes as the file at output_path, or on standard output.
Status write_binary_file(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                         const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]);

// Each frame --skip-empty kept as its own file, then their list
// (output/frame_list.h), or all of them one after the other on standard
// output; the first that cannot be written ends the writing, since the
// others would fail alike.
Status write_frame_files(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                         const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]);
