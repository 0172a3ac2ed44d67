/*
 * Turns the command line into ViewOptions by the rows of the option table. One loop walks the
 * arguments: names join the list, and an option goes to the letter or the long reader, which finds
 * its row and has the row's setter store the value. A reader returns null after a failure, with
 * the status set, and that ends the parse. The names and the output path stay pointers into argv,
 * so argv must outlive the options.
 */
#include "view/view_options.h"

#include <cstdint>
#include <cstring>

#include "common/long_option.h"
#include "view/view_option_table.h"

namespace {

// grix-view takes names of any length: the system decides what it opens.
constexpr std::size_t kAnyLength = SIZE_MAX;

Status fail(ViewOptions* options, UsageProblem problem) {
    options->problem = problem;
    return STATUS_BAD_OPTION;
}

// A row's setter refused its value and said why; one that says nothing is
// an option given wrong.
Status refused(ViewOptions* options) {
    // Reading stops at the first failure, so a reason found here was left by this very option.
    return fail(options, options->problem == UsageProblem::none ? UsageProblem::bad_option : options->problem);
}

// "-w16", "-w 16", "-h": a letter alone, or one with its value.
const ViewOption* read_letter_option(int argc, char** argv, int* i, ViewOptions* options, Status* status) {
    const char* argument = argv[*i];
    const ViewOption* row = find_letter_option(view_option_rows(), argument[1]);
    if (row == nullptr) {
        *status = fail(options, UsageProblem::bad_option);
        return nullptr;
    }
    const char* value = nullptr;
    if (takes_value(*row)) {
        // "-w16" gives "16". For "-w 16" the index moves on, so that the loop does not take "16"
        // for a name. A last "-w" gives null, which the setter refuses.
        value = argument[2] != '\0' ? argument + 2 : *i + 1 < argc ? argv[++*i] : nullptr;
    } else if (argument[2] != '\0') {
        *status = fail(options, UsageProblem::bad_option);
        return nullptr;
    }
    // Rows without a setter, such as help, are left to the caller, which looks at their action.
    if (row->set != nullptr && !row->set(options, value)) {
        *status = refused(options);
        return nullptr;
    }
    return row;
}

const ViewOption* read_long(int argc, char** argv, int* i, ViewOptions* options, Status* status) {
    OptionProblem problem;
    const ViewOption* row = read_long_option(view_option_rows(), argc, argv, i, kAnyLength, options, &problem);
    if (row != nullptr) return row;
    if (problem.kind == OptionProblemKind::value_missing) {
        // What the row says of a missing value: "--width" at the end is a bad width.
        const ViewOption* missing = find_long_option(view_option_rows(), problem.long_name);
        // Called for the reason it leaves: a last "--columns" gives bad_columns. Its result is not
        // needed, as the option is refused either way.
        if (missing != nullptr && missing->set != nullptr) missing->set(options, nullptr);
    }
    options->option_problem = problem;
    *status = refused(options);
    return nullptr;
}

}  // namespace

Status parse_view_options(int argc, char** argv, ViewOptions* options) {
    *options = ViewOptions{};
    // argc counts the program's name too, so there is a slot for every possible name and the loop
    // needs no bounds check.
    const std::size_t slots = argc > 0 ? static_cast<std::size_t>(argc) : 1;
    if (buffer_obtain(slots * sizeof(const char*), &options->name_list) != STATUS_OK) return STATUS_NO_MEMORY;
    options->names = reinterpret_cast<const char**>(options->name_list.bytes());
    bool names_only = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // A lone "-" and an empty argument are names as well, so the readers below can count on a
        // character after the dash.
        if (names_only || argument[0] != '-' || argument[1] == '\0') {
            options->names[options->name_count++] = argument;
            continue;
        }
        // Only the first "--" is dropped; a second one is a name, since names_only is tested
        // above.
        if (std::strcmp(argument, "--") == 0) {
            names_only = true;
            continue;
        }
        Status status = STATUS_OK;
        const ViewOption* row = is_long_option(argument) ? read_long(argc, argv, &i, options, &status)
                                                         : read_letter_option(argc, argv, &i, options, &status);
        if (row == nullptr) return status;
        if (row->action == OptionAction::help) {
            options->help = true;
            return STATUS_OK;
        }
        if (row->action == OptionAction::version) {
            options->version = true;
            return STATUS_OK;
        }
    }
    // Asked last, so a bad option is reported before a missing name: "-w 0" alone gives bad_width.
    if (options->name_count == 0) return fail(options, UsageProblem::no_input);
    return STATUS_OK;
}
