// How many frames a sheet's input makes, told by its header alone, so that
// a run's plan knows every frame file before any picture is converted.
#pragma once

#include <cstdint>

#include "common/convert_options.h"
#include "platform/file_system.h"

// The cells of the grid the options cut the picture at path into: false
// when its header cannot be read or the picture cannot be converted as
// asked (the conversion then fails and says why, writing nothing). Only the
// header is read, piece by piece, however small the file.
bool input_frame_count(const FileSystem& files, const ConvertOptions& options, const char* path,
                       std::uint32_t* count);

// Whether the input at path is an animation of several frames, told by its
// first bytes and, for a format that may be one, its header: *count holds
// its frames when it is. False for a file that cannot be read, which the
// conversion then refuses as any other.
bool input_animation_frames(const FileSystem& files, const char* path, std::uint32_t* count);
