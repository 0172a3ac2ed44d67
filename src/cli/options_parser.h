#pragma once

#include <cstddef>

#include "common/convert_options.h"
#include "common/option_problem.h"
#include "common/status.h"

// An argument is handled in this many bytes: 255 and the terminator. A
// longer one is refused (2), never cut.
inline constexpr std::size_t ARGUMENT_FIELD = 256;

// What the command line asks for: a conversion, or only the usage block or
// the version (--help, --version; the first of them wins).
enum class Request { convert, help, version };

// Fills options, which holds its defaults already, from argv[1..argc-1],
// left to right, by the option table (cli/grix_options.h): the first error,
// --help or --version ends the reading. "--" ends the options: every
// argument behind it is a name. A lone "-" is a name, wherever it stands:
// standard input as the input, standard output as the output. Options that
// cannot go together are 2: -r with -c (under -c the colours decide the
// levels), --header without C source or with the output "-", --name with a
// pattern. Returns 0, 1, 2, 4 or 5, and for any other than 0 fills problem
// (when given) with what was wrong and where; a run that asks for help or
// the version needs no name.
Status parse_options(int argc, char** argv, ConvertOptions* options, Request* request,
                     OptionProblem* problem = nullptr);

// Whether a name after the first is "-": standard output then takes the
// run's data, and every message of the run goes to standard error, also
// when the command line is wrong before or after it and was not read to
// its end.
bool names_standard_output(int argc, char** argv);
