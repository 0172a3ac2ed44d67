// The line on standard error that names an unknown long option and the known
// one it was most likely meant to be, in the words both programs share:
// "grix-view: unknown option --colums; did you mean --columns?".
#pragma once

#include "common/diagnostic_line.h"
#include "common/option_problem.h"
#include "platform/platform.h"

// The line and its line feed, in pieces, behind "program: "; false, and
// nothing written, for any problem but an unknown long option.
bool format_unknown_option(const char* program, const OptionProblem& problem, char* const* argv,
                           MessageLanguage language, const LineSink& sink);

// The same to standard error, in the console's language.
void print_unknown_option(const char* program, const OptionProblem& problem, char* const* argv);
