// grix-view's texts, Shift_JIS bytes like grix's own, all on standard error
// but the help and the version, which go to standard output.
#pragma once

#include "common/status.h"
#include "view/view_options.h"

// The message of a status grix-view ends with, or null for 0 and codes it
// never reports.
const char* view_status_message(Status status);

// The status's message, on standard error.
void print_view_status(Status status);

// What is wrong with the command line, then the usage line, on standard error.
void print_usage_problem(UsageProblem problem);

void print_view_help();
void print_view_version();
