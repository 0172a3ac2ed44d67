// The line on standard error that says what was wrong with the command line:
// the argument at fault by name, and what grix would have taken instead.
#pragma once

#include "common/diagnosis.h"
#include "common/diagnostic_line.h"
#include "common/option_problem.h"
#include "platform/platform.h"

// The facts of the problem, its names taken from argv; Fact::none for a
// problem that is none.
Diagnosis option_problem_diagnosis(const OptionProblem& problem, char* const* argv);

// "grix: unknown option --helpx; did you mean --help?" and its line feed,
// in pieces; false, and nothing written, for a problem that is none.
bool format_option_problem(const OptionProblem& problem, char* const* argv, MessageLanguage language,
                           const LineSink& sink);

// The same to standard error, in the console's language.
void print_option_problem(const OptionProblem& problem, char* const* argv);
