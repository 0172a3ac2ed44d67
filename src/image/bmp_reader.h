#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/records.h"

// Reads the whole file. On STATUS_OK the buffer is the caller's; otherwise
// the status is 12 or 11 and nothing is held.
Buffer load_file(const char* path, Status* status);
