#pragma once

#include "batch/batch_report.h"

// The whole run: banner, options, batch, message. Returns the exit status.
int grix_main(int argc, char** argv);

// The same run with the batch's notes (every failure and warning of a file)
// going to report instead of straight to standard error: the web page's
// core keeps each one's facts beside the line it prints.
int grix_main_reporting(int argc, char** argv, const BatchReport& report);
