// An input file opened for its readers: a small one read whole at once (one
// request, as most pictures are), a large one, or an animation of some
// size, left on disk and read in the pieces the readers ask for, so that
// its size never becomes memory.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/limits.h"
#include "common/status.h"
#include "input/picture_source.h"
#include "platform/platform.h"

struct PictureFile {
    OpenedFile file;
    Buffer bytes;  // the whole file, when it was read whole
    PictureSource source;
};

// Opens path among the files: 12 when it cannot be opened, its length
// cannot be taken or a small one cannot be read in full; 11 when its bytes
// cannot be held. On failure *diagnosis, when given, holds the reason.
// Files of more than whole_read_bytes are read in pieces, and so are those
// of an animated format (GIF, Aseprite) of more than 256 KiB.
Status open_picture_file(const char* path, PictureFile* picture, Diagnosis* diagnosis = nullptr,
                         std::uint64_t whole_read_bytes = LIMITS.whole_read_bytes,
                         const FileSystem& files = platform_file_system());
