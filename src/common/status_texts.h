// The message of each status, as Shift_JIS bytes with a line feed, and in
// English: one table for both programs.
#pragma once

#include "common/status.h"

// The message of a status, or null for 0, 3 and unknown codes.
const char* status_text(Status status);

// The same message in English ASCII, with a line feed; null where
// status_text is.
const char* status_text_english(Status status);
