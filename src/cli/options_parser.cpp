#include "cli/options_parser.h"

#include <cstring>

#include "cli/grix_options.h"
#include "common/long_option.h"
#include "common/path_model.h"
#include "output/output_writers.h"
#include "platform/platform.h"

namespace {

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

// "-sc" or "/1r": every letter is applied, also those behind a bad one, and
// the first bad letter is the problem. The table's letters are switches.
Status apply_letters(const char* argument, int index, ConvertOptions* options, OptionProblem* problem) {
    if (std::strlen(argument) < 2) return STATUS_OK;  // a lone "/" or "-"
    Status status = STATUS_OK;
    for (const char* p = argument + 1; *p != '\0'; ++p) {
        const GrixOption* option = find_letter_option(grix_options(), to_lower(*p));
        if (option != nullptr && option->set(options, nullptr)) continue;
        if (status == STATUS_OK) {
            *problem = OptionProblem{};
            problem->kind = OptionProblemKind::unknown_letter;
            problem->argument = index;
            problem->letter = *p;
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

Status fail(Status status, OptionProblemKind kind, int index, OptionProblem* problem) {
    *problem = OptionProblem{};
    problem->kind = kind;
    problem->argument = index;
    return status;
}

}  // namespace

void set_default_options(ConvertOptions* options) {
    *options = ConvertOptions{};
    options->mode = Mode::pgd_2bit_mask;
    options->palette_order = PaletteOrder::normal;
    options->output_form = OutputForm::binary;
}

Status parse_options(int argc, char** argv, ConvertOptions* options, Request* request, OptionProblem* problem) {
    OptionProblem ignored;
    if (problem == nullptr) problem = &ignored;
    *problem = OptionProblem{};
    Status status = STATUS_OK;
    *request = Request::convert;
    bool options_ended = false;
    char input_name[NAME_FIELD] = {};
    char output_name[NAME_FIELD] = {};
    int input_argument = 0;
    int colour_argument = 0;  // the first that made the mapping one by colour
    bool help_letter = false;
    for (int i = 1; i < argc && status == STATUS_OK && *request == Request::convert; ++i) {
        // An argument that does not fit is refused rather than cut.
        const std::size_t length = std::strlen(argv[i]);
        if (length >= ARGUMENT_FIELD) {
            status = fail(STATUS_BAD_OPTION, OptionProblemKind::argument_too_long, i, problem);
            break;
        }
        const char* argument = argv[i];
        if (!options_ended && std::strcmp(argument, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && is_long_option(argument)) {
            const int at = i;
            const GrixOption* option =
                read_long_option(grix_options(), argc, argv, &i, ARGUMENT_FIELD, options, problem);
            if (option == nullptr) {
                status = STATUS_BAD_OPTION;
            } else {
                *request = request_of(*option);
            }
            if (colour_argument == 0 && options->by_colour) colour_argument = at;
        } else if (!options_ended && is_option_argument(argument) && !is_standard_stream(argument)) {
            status = apply_letters(argument, i, options, problem);
            help_letter = help_letter || has_letter(argument, 'h');
            if (colour_argument == 0 && options->by_colour) colour_argument = i;
        } else if (input_name[0] == '\0') {
            std::memcpy(input_name, argument, length + 1);
            input_argument = i;
        } else {
            if (output_name[0] != '\0') {
                status = fail(STATUS_TOO_MANY_NAMES, OptionProblemKind::too_many_names, i, problem);
                problem->extra_names = names_from(argc, argv, i, options_ended);
            } else if (has_wildcard(input_name)) {
                status = fail(STATUS_WILDCARD_WITH_OUTPUT, OptionProblemKind::wildcard_with_output, i, problem);
                problem->input_argument = input_argument;
            }
            std::memcpy(output_name, argument, length + 1);
        }
    }
    if (input_name[0] == '\0' && status == STATUS_OK && *request == Request::convert) {
        status = fail(STATUS_NO_INPUT, OptionProblemKind::no_input, 0, problem);
        problem->help_letter = help_letter;
    }
    if (status == STATUS_OK && *request == Request::convert && order_conflicts_with_colours(*options)) {
        status = fail(STATUS_BAD_OPTION, OptionProblemKind::options_conflict, colour_argument, problem);
    }
    std::memcpy(options->input_name, input_name, sizeof input_name);
    std::memcpy(options->output_name, output_name, sizeof output_name);
    if (status == STATUS_OK && *request == Request::convert) {
        const OptionProblemKind kind = combination_problem(*options, input_name);
        if (kind != OptionProblemKind::none) status = fail(STATUS_BAD_OPTION, kind, 0, problem);
    }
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
            if (++names >= 2 && is_standard_stream(argument)) return true;
        }
    }
    return false;
}
