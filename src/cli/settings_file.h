// A settings file (art/assets.grix): lines of a pattern and grix's own
// options in the command line's words, so that each kind of picture of a
// game keeps its options beside it. The file is read whole and judged
// before any picture is: every line's options are read by the command
// line's own parser, and a fault of any line ends the run as a wrong
// command line does (bad_option), its line named "FILE:LINE".
//
// A pattern matches an input's path by its text, relative to the folder
// of the file, as a .gitattributes pattern does: one without "/" matches
// the last part of the path in any folder below, one with "/" the whole
// path from the folder on (a leading "/" only anchors it); "*" and "?"
// never cross a "/", and ASCII letters match without regard to case, as
// grix's searches do. Standard input and a path outside the folder match
// no line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cli/options_parser.h"
#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/diagnostic_line.h"
#include "common/given_options.h"
#include "common/growing_array.h"
#include "common/name_field.h"
#include "common/option_problem.h"
#include "common/status.h"
#include "platform/file_system.h"

struct SettingsLine {
    int number = 0;              // the line's number in the file, from 1
    std::size_t first_word = 0;  // into the file's words: the pattern, then its options
    std::size_t word_count = 0;
    std::size_t first_option = 0;  // into the file's options, as read from the words
    std::size_t option_count = 0;
    bool wildcard = false;     // the pattern holds "*" or "?"
    bool names_array = false;  // --name stands in the line
};

// The file read: its words (the text of each, unquoted, in text), its
// lines and the options of each line, every value pointing into text.
struct SettingsFile {
    char path[NAME_FIELD] = {};
    // The folder the patterns are relative to, as the path gives it, with
    // its separator ("art/"); empty for the current folder.
    char folder[NAME_FIELD] = {};
    Buffer text;
    GrowingArray<char*> words;
    GrowingArray<SettingsLine> lines;
    GivenOptions<ConvertOptions> options;  // each entry's argument: its index among its line's words
};

enum class SettingsFault : std::uint8_t {
    none,
    cannot_read,         // the file: diagnosis holds the system's reason
    too_large,           // the file holds more than LIMITS.settings_bytes: [bytes]
    line_too_long,       // [bytes]: the line's bytes
    quote_unclosed,      // a quote the line does not close
    bad_pattern,         // [word]: empty, absolute, a "." or ".." part, or an option
    run_option,          // [word]: an option of the whole run (-k, -q, --output-dir, --settings, --)
    not_an_option,       // [word]: a word that is no option
    option,              // the option's own problem: option, its argument among the line's words
    name_with_wildcard,  // [word]: --name in a line of a pattern with a wildcard
    name_matches_many,   // --name in a line that matches a second input: input
    combination,         // the options an input gets cannot go together: option, input
    no_memory,
};

struct SettingsProblem {
    SettingsFault fault = SettingsFault::none;
    int line = 0;           // 0: the file as a whole
    std::size_t word = 0;   // the word at fault, among the line's words (0: the pattern)
    OptionProblem option;   // option, combination
    Diagnosis diagnosis;    // cannot_read; combination of a sheet's options
    std::uint64_t bytes = 0;
    char input[NAME_FIELD] = {};  // name_matches_many, combination
    // combination of a sheet's options: what the line names after the
    // file ("grix: --sheet=10x16", grix's own name first)
    char shown[NAME_FIELD] = {};
};

// Reads and judges the file at path through the files: Status::ok, or
// bad_option (no_memory for memory) with *problem filled.
Status read_settings_file(const FileSystem& files, const char* path, SettingsFile* settings,
                          SettingsProblem* problem);

// The same over bytes held already, as if read from path.
Status parse_settings_text(const char* path, std::span<const unsigned char> bytes, SettingsFile* settings,
                           SettingsProblem* problem);

// The words of a line as an argv: [0] the pattern, then its options.
inline char** settings_line_words(SettingsFile& settings, const SettingsLine& line) {
    return settings.words.data() + line.first_word;
}

// Whether the line's pattern matches the input's path.
bool settings_line_matches(const SettingsFile& settings, const SettingsLine& line, const char* input_path);

// What a run with a settings file needs of each input: the file, the
// command line's options, the record the command line made (its names and
// run options in it), and for each line the first input it matched.
struct SettingsRun {
    const SettingsFile* settings = nullptr;
    std::span<const GivenGrixOption> command_line;
    const ConvertOptions* command_line_options = nullptr;
    GrowingArray<std::size_t> first_match;  // per line: 0 for none, else 1 + the index of the input
    std::size_t inputs = 0;                 // the inputs judged so far
};

// The input's options: the defaults, then every line that matches it in
// the file's order, then the command line; the names and the run's own
// options are the command line's. Judged as the command line is judged
// (check_option_combination, check_sheet_options): Status::ok, or
// bad_option (no_memory) with *problem filled. A problem of the command
// line alone is the command line's, and is no line's fault: problem->line
// is 0 then, and problem->option is the command line's.
Status settings_input_options(SettingsRun* run, const char* input_path, ConvertOptions* options,
                              SettingsProblem* problem);

// The line of a problem of the file ("art/assets.grix:3: unknown option
// --sheat; did you mean --sheet?") and its line feed, in pieces; false, and
// nothing written, for none. A combination the command line alone makes
// (problem.line 0) is the command line's, told by its own line.
bool format_settings_problem(SettingsFile& settings, const SettingsProblem& problem, MessageLanguage language,
                             const LineSink& sink);

// The same to standard error, in the console's language.
void print_settings_problem(SettingsFile& settings, const SettingsProblem& problem);
