// A file read or written in one piece.
#pragma once

#include "common/buffer.h"
#include "common/records.h"

// The whole of a regular file, every byte of it. On STATUS_OK *out is the
// caller's. 12 when it cannot be opened or read in full, 11 without memory.
Status read_whole_file(const char* path, Buffer* out);

// Creates or truncates path and stores the bytes: 0, 13 when it cannot be
// created, 14 when a write or the close fails (the file is left as it is).
Status write_whole_file(const char* path, const Buffer& bytes);
