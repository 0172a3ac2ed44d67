#pragma once

#include "batch/batch_report.h"
#include "common/convert_options.h"
#include "common/status.h"

// Expands the input pattern, works out every match's output (batch/
// output_plan.h) and converts every match. Returns 0, 6 to 15. Without -k a
// file that cannot be converted ends the batch, as does one refused with 13
// since its output would replace another match's output or a match (one
// whose output cannot be created or written does not); with -k none does. The
// status is that of the last file that failed, or of the one that stopped
// the batch. Each failure and each warning (none under -q) goes to the
// report when one is given.
Status convert_files(const ConvertOptions& options, const BatchReport* report = nullptr);
