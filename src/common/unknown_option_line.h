// The line on standard error that names an unknown long option and the known
// one it was most likely meant to be, in the words both programs share:
// "grix-view: unknown option --colums; did you mean --columns?".
#pragma once

#include "common/diagnosis.h"
#include "common/diagnostic_line.h"
#include "common/option_problem.h"

// The facts of an unknown long option, its name taken from argv; false, and
// the diagnosis left alone, for any other problem.
bool unknown_option_diagnosis(const OptionProblem& problem, char* const* argv, Diagnosis* diagnosis);

// "--name" as given, without its value, as name index of the diagnosis;
// "--=x" has no name and is shown whole.
void set_long_option_spelling(Diagnosis* diagnosis, std::size_t index, const OptionProblem& problem,
                              const char* argument);

// The line and its line feed, in pieces, behind "program: "; false, and
// nothing written, for any problem but an unknown long option.
bool format_unknown_option(const char* program, const OptionProblem& problem, char* const* argv,
                           MessageLanguage language, const LineSink& sink);

// The same to standard error, in the console's language.
void print_unknown_option(const char* program, const OptionProblem& problem, char* const* argv);
