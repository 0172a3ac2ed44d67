// grix's command line in three steps: reading argv into the options as they
// were given (and the names), applying them to a ConvertOptions in their
// order, and checking what they make together. parse_options does the
// three at once; a caller with more sources of options (defaults, then
// settings, then the command line) applies each list in turn and checks
// the result for each input.
#pragma once

#include <cstddef>
#include <span>

#include "common/convert_options.h"
#include "common/given_options.h"
#include "common/option_problem.h"
#include "common/status.h"

// An argument is handled in this many bytes: 255 and the terminator. A
// longer one is refused (2), never cut.
inline constexpr std::size_t ARGUMENT_FIELD = 256;

// What the command line asks for: a conversion, or only the usage block or
// the version (--help, --version; the first of them wins).
enum class Request { convert, help, version };

using GivenGrixOption = GivenOption<ConvertOptions>;

// A command line as it was given, read up to its first problem, --help or
// --version; nothing of it applied yet.
struct GivenCommandLine {
    GivenOptions<ConvertOptions> options;  // in argv's order, --help or --version last
    // The names, pointing into argv: the input ("" for none; an empty name
    // gives way to the next one) and the output, or the name too many that
    // ended the reading.
    const char* input_name = "";
    const char* output_name = "";
    Request request = Request::convert;
    bool help_letter = false;  // a cluster held an h, which a reader may have meant as help
    OptionProblem problem;     // what ended the reading, when a problem did
};

// Reads argv[1..argc-1] into *line, left to right, by the option table
// (cli/grix_options.h): the first error, --help or --version ends the
// reading. "--" ends the options: every argument behind it is a name. A
// lone "-" is a name, wherever it stands: standard input as the input,
// standard output as the output. Each value is judged as it is read, so a
// refused one ends the reading where it stands. Returns Status::ok,
// bad_option, too_many_names, wildcard_with_output or no_memory (for the
// list), with line->problem filled for any but Status::ok.
Status read_command_line(int argc, char** argv, GivenCommandLine* line);

// The same with the record each value is tried on given, for a reader of
// many short lists (a settings file's lines) that makes it once.
Status read_command_line(int argc, char** argv, GivenCommandLine* line, ConvertOptions* scratch);

// Options that each stand but not together, judged on the options once
// every source is applied (given: the options as they were given, for the
// line to name the one at fault): -r with a mapping by colour (-c, or an
// option that implies it), --header without C source or with the output
// "-", --name with a pattern. Returns Status::ok, or bad_option with the
// problem filled.
Status check_option_combination(std::span<const GivenGrixOption> given, const ConvertOptions& options,
                                OptionProblem* problem);

// The three steps over options, which holds its defaults already: what was
// read before a problem is still applied (a -q before it, the 1 of -x1),
// and no name at all is no_input once the line is read without an error.
// Returns Status::ok, no_input, bad_option, too_many_names,
// wildcard_with_output or no_memory, and for any other than Status::ok
// fills problem (when given) with what was wrong and where; a run that asks
// for help or the version needs no name.
//
// With --settings the combination is judged for each input instead, once
// the settings file is read (cli/settings_file.h); *given, when given,
// then gets the line as read, for the options to be applied over each
// input's lines.
Status parse_options(int argc, char** argv, ConvertOptions* options, Request* request,
                     OptionProblem* problem = nullptr, GivenCommandLine* given = nullptr);

// Whether a name after the first is "-": standard output then takes the
// run's data, and every message of the run goes to standard error, also
// when the command line is wrong before or after it and was not read to
// its end.
bool names_standard_output(int argc, char** argv);
