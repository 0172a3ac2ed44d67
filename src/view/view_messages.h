// How grix-view speaks: its messages on standard error, but the help and the
// version, which go to standard output; the words are view/view_texts.h and
// the option table's (view/view_option_table.h). Like grix, a message
// follows the locale (English where its language is not Japanese), and is
// the Shift_JIS bytes where the stream keeps the converter's exact bytes
// (platform/console.h); the line that says what happened to a file follows
// the locale (common/diagnostic_line.h).
#pragma once

#include "common/status.h"
#include "view/view_options.h"

// The status's message, on standard error.
void print_view_status(Status status);

// What is wrong with the command line, then the usage line, on standard
// error: an unknown long option first gets grix's line that names it.
void print_usage_problem(const ViewOptions& options, char* const* argv);

void print_view_help();
void print_view_version();
