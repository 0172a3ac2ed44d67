// The batch's report as grix gives it: every note a line on standard error.
#pragma once

#include "batch/batch_report.h"

// A report for the batch that prints every note to standard error.
BatchReport diagnostic_report();
