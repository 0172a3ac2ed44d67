// grix's option table: every option of the command line, in the order the
// usage text lists them. The parser, the usage text and --help are made
// from it; the completions and the manual page are checked against it.
#pragma once

#include <span>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/option_problem.h"
#include "common/option_table.h"

using GrixOption = OptionRow<ConvertOptions>;

std::span<const GrixOption> grix_options();

// The facts of a value an option refused, when its row can tell them:
// fills *why and returns true; false for any other problem.
bool explain_option_value(const OptionProblem& problem, Diagnosis* why);
