// The message of each status, as Shift_JIS bytes with a line feed, and in
// English: one table for both programs.
#pragma once

#include "common/convert_options.h"
#include "common/status.h"

// The message of a status, or null for 0, 3 and unknown codes.
const char* status_text(Status status);

// The same message in English ASCII, with a line feed, true for the run's
// mode and way of mapping (status 8 for a sprite says 8 pixels; 10 under -c
// speaks of the colours); null where status_text is.
const char* status_text_english(Status status, Mode mode = Mode::pgd_2bit_mask, bool by_colour = false);
