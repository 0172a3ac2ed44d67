// The line on standard error that says what was wrong with the command line.
// For now an unknown long option, a refused --name and the options that do
// not go together have one; the other problems end with their status and
// the usage block alone.
#pragma once

#include "common/diagnostic_line.h"
#include "common/option_problem.h"
#include "platform/platform.h"

// "grix: unknown option --helpx; did you mean --help?" and its line feed,
// in pieces; false, and nothing written, for a problem without a line.
bool format_option_problem(const OptionProblem& problem, char* const* argv, MessageLanguage language,
                           const LineSink& sink);

// The same to standard error, in the console's language.
void print_option_problem(const OptionProblem& problem, char* const* argv);
