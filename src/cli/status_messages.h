// The status messages, the usage block and the banner, as Shift_JIS bytes.
#pragma once

#include "common/records.h"

inline constexpr int USAGE_LINE_COUNT = 11;

// The message of a status, or null for 0, 3 and unknown codes.
const char* status_message(Status status);

// Line index (0 to 10) of the usage block, with its line feed; null outside.
const char* usage_line(int index);

// The one ASCII line of the banner, with its line feed.
const char* banner_text();

// Whether the usage block follows the message: command-line errors only.
bool status_shows_usage(Status status);

// Writes the message, and the usage block after 1, 2, 4 and 5, to standard output.
void print_status(Status status);

// Writes the one-line banner to standard error.
void print_banner();
