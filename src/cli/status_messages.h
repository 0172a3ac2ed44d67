// grix's usage block and banner, and its way of showing a status; the
// messages themselves are common/status_texts.h.
#pragma once

#include "common/status.h"

inline constexpr int USAGE_LINE_COUNT = 12;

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
