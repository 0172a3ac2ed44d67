// What was wrong with a command line, beside the status it ends with: enough
// for a line that names the argument at fault.
#pragma once

#include <cstdint>
#include <string_view>

enum class OptionProblemKind : std::uint8_t {
    none,
    argument_too_long,    // an argument that does not fit the program's field
    unknown_letter,       // a letter no row has
    unknown_long_option,  // a long name no row has
    value_not_taken,      // "--name=value" for an option without a value
    value_missing,        // an option that takes a value is the last argument
    value_refused,        // the option's own rule refused the value
    no_input,             // no name at all
    too_many_names,       // a name more than the program takes
    wildcard_with_output, // an output name beside a wildcard input
    options_conflict,     // two options that cannot go together (grix: -r and -c)
    header_without_source,      // grix: --header without C source (-d, -h)
    header_to_standard_output,  // grix: --header with the output "-"
    name_with_wildcard,         // grix: --name beside a wildcard input
    no_memory,                  // the list of the options given could not grow
};

struct OptionProblem {
    OptionProblemKind kind = OptionProblemKind::none;
    int argument = 0;            // its index in argv; 0 when no argument is at fault
    char letter = '\0';          // the letter at fault as given, or '\0'
    std::string_view long_name;  // the long name as given, without "--" and "=value"
    const char* nearest = nullptr;  // the nearest known long name, or null
    const char* value = nullptr;    // the value refused, or null
    int input_argument = 0;  // wildcard_with_output: the input name's index in argv
    int extra_names = 0;     // too_many_names: the names from the one at fault on
    // no_input: a letter h was given, which a reader may have meant as help
    // (grix: C source in hexadecimal).
    bool help_letter = false;
    std::uint64_t bytes = 0;  // no_memory: the bytes asked for
};
