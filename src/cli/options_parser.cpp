#include "cli/options_parser.h"

#include <cstring>
#include <utility>

#include "cli/grix_options.h"
#include "common/long_option.h"
#include "common/path_model.h"
#include "output/output_writers.h"
#include "platform/platform.h"

namespace {

// Also true for a lone "-" and for "--", so callers sort those out themselves. An empty argument
// is no option and falls through to the names.
bool is_option_argument(const char* argument) {
    return argument[0] == '-' || (argument[0] == '/' && platform_slash_starts_option(argument));
}

char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

Request request_of(const GrixOption& option) {
    switch (option.action) {
        case OptionAction::help: return Request::help;
        case OptionAction::version: return Request::version;
        default: return Request::convert;
    }
}

// The option, appended to the line's list; a list that cannot grow ends the
// reading.
Status given(GivenCommandLine* line, const GrixOption& row, const char* value, int index) {
    std::size_t asked = 0;
    const Status status = line->options.append(GivenGrixOption{&row, value, index}, &asked);
    if (status != STATUS_OK) {
        line->problem = OptionProblem{};
        line->problem.kind = OptionProblemKind::no_memory;
        line->problem.bytes = asked;
    }
    return status;
}

// "-sc" or "/1r": every letter is taken, also those behind a bad one, and
// the first bad letter is the problem. The table's letters are switches;
// each is tried on the scratch record, as every option is while reading.
Status read_letters(const char* argument, int index, ConvertOptions* scratch, GivenCommandLine* line) {
    if (std::strlen(argument) < 2) return STATUS_OK;  // a lone "/" or "-"
    Status status = STATUS_OK;
    for (const char* p = argument + 1; *p != '\0'; ++p) {
        const GrixOption* option = find_letter_option(grix_options(), to_lower(*p));
        if (option != nullptr && option->set(scratch, nullptr)) {
            const Status added = given(line, *option, nullptr, index);
            if (added != STATUS_OK) return added;
            continue;
        }
        if (status == STATUS_OK) {
            line->problem = OptionProblem{};
            line->problem.kind = OptionProblemKind::unknown_letter;
            line->problem.argument = index;
            line->problem.letter = *p;
        }
        status = STATUS_BAD_OPTION;
    }
    return status;
}

// The arguments from index on that would be names: a run the shell expanded
// from an unquoted pattern is told how many it handed over.
int names_from(int argc, char** argv, int index, bool options_ended) {
    int count = 0;
    for (int i = index; i < argc; ++i) {
        // options_ended is a copy, so a "--" met here changes only this count. The argument at
        // index is counted too: for "a b c d" the call starts at c and gives 2.
        if (!options_ended && std::strcmp(argv[i], "--") == 0) {
            options_ended = true;
        } else if (options_ended || !is_option_argument(argv[i]) || is_standard_stream(argv[i])) {
            ++count;
        }
    }
    return count;
}

bool has_letter(const char* argument, char letter) {
    for (const char* p = argument + 1; *p != '\0'; ++p) {
        if (to_lower(*p) == letter) return true;
    }
    return false;
}

// Options that each stand but not together, judged on the whole line.
OptionProblemKind combination_problem(const ConvertOptions& options, const char* input_name) {
    const OutputRow* row = output_row(options);
    if (options.header && (row == nullptr || !row->traits.pairs)) return OptionProblemKind::header_without_source;
    if (options.header && writes_standard_output(options)) return OptionProblemKind::header_to_standard_output;
    if (options.array_name[0] != '\0' && has_wildcard(input_name)) return OptionProblemKind::name_with_wildcard;
    return OptionProblemKind::none;
}

// Clears the whole problem first, so details such as extra_names have to be set after this call.
Status fail(Status status, OptionProblemKind kind, int index, OptionProblem* problem) {
    *problem = OptionProblem{};
    problem->kind = kind;
    problem->argument = index;
    return status;
}

// The option that made the mapping one by colour, which the line of -r
// with it names: the first given one that -r's row excludes.
int colour_argument(std::span<const GivenGrixOption> given) {
    const GrixOption* reversed = find_letter_option(grix_options(), 'r');
    for (const GivenGrixOption& option : given) {
        if (row_excludes(*reversed, *option.row)) return option.argument;
    }
    return 0;
}

// A name into its field whole: the argument's own limit keeps it inside.
void copy_name(char (&field)[NAME_FIELD], const char* name) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, std::strlen(name) + 1);
}

}  // namespace

Status read_command_line(int argc, char** argv, GivenCommandLine* line) {
    // Each option's value is tried on a record of its own: the options
    // reach the caller's record only when the list is applied.
    ConvertOptions scratch;
    return read_command_line(argc, argv, line, &scratch);
}

Status read_command_line(int argc, char** argv, GivenCommandLine* line, ConvertOptions* scratch_record) {
    // The list keeps its room: a reader of many lines reads each into one.
    GivenOptions<ConvertOptions> options = std::move(line->options);
    options.clear();
    *line = GivenCommandLine{};
    line->options = std::move(options);
    Status status = STATUS_OK;
    bool options_ended = false;
    int input_argument = 0;
    ConvertOptions& scratch = *scratch_record;
    for (int i = 1; i < argc && status == STATUS_OK && line->request == Request::convert; ++i) {
        // An argument that does not fit is refused rather than cut.
        const std::size_t length = std::strlen(argv[i]);
        if (length >= ARGUMENT_FIELD) {
            status = fail(STATUS_BAD_OPTION, OptionProblemKind::argument_too_long, i, &line->problem);
            break;
        }
        const char* argument = argv[i];
        if (!options_ended && std::strcmp(argument, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && is_long_option(argument)) {
            const int at = i;
            const GrixOption* option =
                read_long_option(grix_options(), argc, argv, &i, ARGUMENT_FIELD, &scratch, &line->problem);
            if (option == nullptr) {
                status = STATUS_BAD_OPTION;
            } else {
                // The value behind "=", or the next argument, which i is on.
                const char* value = !takes_value(*option) ? nullptr
                                    : i == at             ? split_long_option(argument).value
                                                          : argv[i];
                status = given(line, *option, value, at);
                line->request = request_of(*option);
            }
        } else if (!options_ended && is_option_argument(argument) && !is_standard_stream(argument)) {
            status = read_letters(argument, i, &scratch, line);
            line->help_letter = line->help_letter || has_letter(argument, 'h');
        } else if (line->input_name[0] == '\0') {
            line->input_name = argument;
            input_argument = i;
        } else {
            if (line->output_name[0] != '\0') {
                status = fail(STATUS_TOO_MANY_NAMES, OptionProblemKind::too_many_names, i, &line->problem);
                line->problem.extra_names = names_from(argc, argv, i, options_ended);
            } else if (has_wildcard(line->input_name)) {
                status = fail(STATUS_WILDCARD_WITH_OUTPUT, OptionProblemKind::wildcard_with_output, i, &line->problem);
                line->problem.input_argument = input_argument;
            }
            line->output_name = argument;
        }
    }
    return status;
}

Status check_option_combination(std::span<const GivenGrixOption> given, const ConvertOptions& options,
                                OptionProblem* problem) {
    if (order_conflicts_with_colours(options)) {
        return fail(STATUS_BAD_OPTION, OptionProblemKind::options_conflict, colour_argument(given), problem);
    }
    const OptionProblemKind kind = combination_problem(options, options.input_name);
    if (kind != OptionProblemKind::none) return fail(STATUS_BAD_OPTION, kind, 0, problem);
    return STATUS_OK;
}

Status parse_options(int argc, char** argv, ConvertOptions* options, Request* request, OptionProblem* problem,
                     GivenCommandLine* given) {
    OptionProblem ignored;
    if (problem == nullptr) problem = &ignored;
    GivenCommandLine line;
    Status status = read_command_line(argc, argv, &line);
    *problem = line.problem;
    *request = line.request;
    // Every value was accepted as it was read, and a setter judges its
    // value alone, so applying the list refuses nothing; if it ever did, the
    // refused option stands before whatever ended the reading.
    OptionProblem refused;
    if (apply_given_options(line.options.view(), options, &refused) != STATUS_OK) {
        status = STATUS_BAD_OPTION;
        *problem = refused;
        *request = Request::convert;
    }
    const bool converts = status == STATUS_OK && *request == Request::convert;
    if (converts && line.input_name[0] == '\0') {
        status = fail(STATUS_NO_INPUT, OptionProblemKind::no_input, 0, problem);
        problem->help_letter = line.help_letter;
    }
    copy_name(options->input_name, line.input_name);
    copy_name(options->output_name, line.output_name);
    if (status == STATUS_OK && converts && options->settings_file[0] == '\0') {
        status = check_option_combination(line.options.view(), *options, problem);
    }
    if (given != nullptr) *given = std::move(line);
    return status;
}

bool names_standard_output(int argc, char** argv) {
    bool options_ended = false;
    int names = 0;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!options_ended && std::strcmp(argument, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && is_long_option(argument)) {
            // A value in the next argument is no name, "-" or not.
            const LongOptionParts parts = split_long_option(argument);
            const GrixOption* option = find_long_option(grix_options(), parts.name);
            if (option != nullptr && takes_value(*option) && parts.value == nullptr) ++i;
        } else if (options_ended || !is_option_argument(argument) || is_standard_stream(argument)) {
            // The count comes first in the condition so that names other than "-" advance it as
            // well.
            if (++names >= 2 && is_standard_stream(argument)) return true;
        }
    }
    return false;
}
