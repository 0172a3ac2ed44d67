#pragma once

#include "common/records.h"

// The Shift_JIS message of a status, or null for 0, 3 and unknown codes.
const char* status_message(Status status);

// Writes the message, and the usage block after 1, 2, 4 and 5, to standard output.
void print_status(Status status);

// Writes the one-line banner to standard error.
void print_banner();
