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

// What an option is about. A conversion option changes what a picture
// becomes or which files it makes (its mode, levels, sheet, form, array
// name, the pixels it may have), and so may differ from one input to the
// next, as settings beside the pictures will; a run option belongs to the
// run as a whole (-k, -q, where every output goes, --help, "--").
enum class OptionScope : unsigned char { conversion, run };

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
    OptionScope scope = OptionScope::conversion;
    // The options this one cannot go with, by their spellings ("-c
    // --colours"), separated by spaces; null: none. Each side of a pair
    // names the other. They are judged once every option is applied, on the
    // options in effect then: a later choice of a group takes the place of
    // an earlier one (-rnc is -c), and a group's default is in effect when
    // none of it is given. The choices of a group ([-1|2|m]) override one
    // another and exclude nothing.
    const char* excludes = nullptr;
    // The options this one switches off, by their spellings, separated by
    // spaces ("--header"): a later source of options (a command line over
    // a settings file's line) can undo what an earlier one switched on.
    // Null: none.
    const char* undoes = nullptr;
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

// Whether word spells the row: "-1", "--sheet", or "--" for the end of the
// options.
template <class Options>
constexpr bool spells_row(std::string_view word, const OptionRow<Options>& row) {
    if (row.action == OptionAction::end_of_options) return word == "--";
    if (row.letter != '\0' && word.size() == 2 && word[0] == '-' && word[1] == row.letter) return true;
    return row.long_name != nullptr && word.size() > 2 && word.starts_with("--") &&
           word.substr(2) == std::string_view(row.long_name);
}

// Calls found(word) for each spelling in the row's excludes until it
// returns true; whether one did.
template <class Options, class Found>
constexpr bool any_excluded_word(const OptionRow<Options>& row, Found found) {
    if (row.excludes == nullptr) return false;
    std::string_view rest = row.excludes;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        if (found(rest.substr(0, space))) return true;
        if (space == std::string_view::npos) break;
        rest = rest.substr(space + 1);
    }
    return false;
}

// Whether the row switches the other off.
template <class Options>
constexpr bool row_undoes(const OptionRow<Options>& row, const OptionRow<Options>& other) {
    if (row.undoes == nullptr) return false;
    std::string_view rest = row.undoes;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        if (spells_row(rest.substr(0, space), other)) return true;
        if (space == std::string_view::npos) break;
        rest = rest.substr(space + 1);
    }
    return false;
}

// Whether the row cannot go with the other.
template <class Options>
constexpr bool row_excludes(const OptionRow<Options>& row, const OptionRow<Options>& other) {
    return any_excluded_word(row, [&](std::string_view word) { return spells_row(word, other); });
}

// Whether a table's exclusions are sound: each spelling names one row of
// the table that is not the row itself, and each pair is said on both
// sides, so that a row tells everything it cannot go with.
template <class Options>
constexpr bool exclusions_are_mutual(std::span<const OptionRow<Options>> rows) {
    for (const OptionRow<Options>& row : rows) {
        const bool stray = any_excluded_word(row, [&](std::string_view word) {
            int named = 0;
            for (const OptionRow<Options>& other : rows) named += spells_row(word, other) ? 1 : 0;
            return named != 1 || spells_row(word, row);
        });
        if (stray) return false;
        for (const OptionRow<Options>& other : rows) {
            if (row_excludes(row, other) != row_excludes(other, row)) return false;
        }
    }
    return true;
}

// Whether every row that is no option to apply (--help, --version, "--")
// is a run option.
template <class Options>
constexpr bool only_set_rows_convert(std::span<const OptionRow<Options>> rows) {
    for (const OptionRow<Options>& row : rows) {
        if (row.action != OptionAction::set && row.scope != OptionScope::run) return false;
    }
    return true;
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
    // The first letter first: a settings file asks this of every option of
    // its every line.
    for (const OptionRow<Options>& row : rows) {
        if (row.long_name != nullptr && !name.empty() && row.long_name[0] == name[0] && name == row.long_name) {
            return &row;
        }
    }
    return nullptr;
}
