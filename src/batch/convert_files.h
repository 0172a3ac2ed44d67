#pragma once

#include "batch/batch_report.h"
#include "batch/input_options.h"
#include "common/convert_options.h"
#include "common/status.h"
#include "platform/file_system.h"

// Expands the input pattern, works out every match's output (batch/
// output_plan.h) and converts every match. Returns Status::ok, or a file's
// failure: no_match to too_large. Without -k a file that cannot be converted
// ends the batch, as does one refused with cannot_create since its output
// would replace another match's output or a match (one whose output cannot be
// created or written does not); with -k none does, and a folder the pattern
// matches is passed over with a note. The status is that of the last file
// that failed, or of the one that stopped the batch. Each failure, warning
// and note (no warning or note under -q) goes to the report when one is
// given; a search that finds nothing also names the pattern with another
// picture extension that would find something. Files are reached through the
// table given (platform/file_system.h); standard input and output are the
// process's own. With per_input, each input is converted under the options
// it gives for it (batch/input_options.h), all of them asked for before any
// picture is read; options are then the run's as a whole (its names, -k,
// -q, --output-dir), and a status of per_input's ends the run with it.
Status convert_files(const ConvertOptions& options, const BatchReport* report = nullptr,
                     const FileSystem& files = platform_file_system(), const InputOptions* per_input = nullptr);
