// The message of each status, as Shift_JIS bytes with a line feed: one
// table for both programs.
#pragma once

#include "common/status.h"

// The message of a status, or null for 0, 3 and unknown codes.
const char* status_text(Status status);
