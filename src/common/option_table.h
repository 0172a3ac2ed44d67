// The row of a program's option table: everything the parser, the usage
// text and the checks of the completions and the manual page know about one
// option. A program keeps its rows in one array, in the order its usage text
// lists them; what a row sets is the program's own options record.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "common/diagnosis.h"

// A text of ours in both languages.
struct OptionText {
    const char* japanese = nullptr;  // Shift_JIS bytes
    const char* english = nullptr;   // ASCII
};

// What reading the option does besides its setter: --help and --version end
// the reading of the command line; "--" (a row with neither a letter nor a
// long name) makes every later argument a name.
enum class OptionAction : unsigned char { set, help, version, end_of_options };

template <class Options>
struct OptionRow {
    char letter = '\0';               // the small letter; '\0': a long name only
    const char* long_name = nullptr;  // without "--"; null: a letter only
    // Shown in the synopsis as one choice with the row before it:
    // [-1|2|m], never [-1] [-2] [-m].
    bool or_previous = false;
    // The value's name in the usage text ("WxH", "DIR"); a row without one
    // takes no value.
    OptionText value = {};
    OptionText usage = {};  // the usage line behind the spelling and " : "
    // What the value completes to in a shell: "file", "folder", or the
    // choices separated by spaces; null for a free value.
    const char* completion = nullptr;
    OptionAction action = OptionAction::set;
    // Applies the option; value is null for one without a value. False: a
    // value the option refuses.
    bool (*set)(Options* options, const char* value) = nullptr;
    // Why set refused the value, for the line on standard error; null when
    // the usage line says enough. Fills *why and returns true.
    bool (*explain)(const char* value, Diagnosis* why) = nullptr;
};

template <class Options>
constexpr bool takes_value(const OptionRow<Options>& row) {
    return row.value.english != nullptr;
}

// The row of the letter, already made small; null when none has it.
template <class Options>
const OptionRow<Options>* find_letter_option(std::span<const OptionRow<Options>> rows, char letter) {
    for (const OptionRow<Options>& row : rows) {
        if (letter != '\0' && row.letter == letter) return &row;
    }
    return nullptr;
}

// The row of the long name, compared exactly (GNU's rule: capitals differ);
// null when none has it.
template <class Options>
const OptionRow<Options>* find_long_option(std::span<const OptionRow<Options>> rows, std::string_view name) {
    for (const OptionRow<Options>& row : rows) {
        if (row.long_name != nullptr && name == row.long_name) return &row;
    }
    return nullptr;
}
