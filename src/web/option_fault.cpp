#include "web/option_fault.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/option_problem_line.h"
#include "cli/options_parser.h"
#include "cli/sheet_options.h"

namespace {

void set_spelling(OptionFault* fault, std::string_view spelling) {
    std::snprintf(fault->spelling, sizeof fault->spelling, "%.*s", static_cast<int>(spelling.size()), spelling.data());
}

// The row an argument at fault was typed as: a long option up to its "=",
// the letter of a cluster that grix names, or -c for a cluster whose
// colour mapping clashes with -r.
void spell_argument(OptionFault* fault, const OptionProblem& problem, const char* argument) {
    const std::string_view typed(argument);
    if (typed.starts_with("--")) {
        set_spelling(fault, typed.substr(0, typed.find('=')));
    } else if (problem.letter != '\0') {
        const char letter[] = {'-', problem.letter};
        set_spelling(fault, std::string_view(letter, 2));
    } else if (problem.kind == OptionProblemKind::options_conflict) {
        set_spelling(fault, "-c");
    } else if (typed.size() == 2 && typed[0] == '-') {
        set_spelling(fault, typed);
    }
}

// A problem of what the options make together, which names no argument:
// the option that cannot go with the rest.
std::string_view combination_spelling(OptionProblemKind kind) {
    switch (kind) {
        case OptionProblemKind::header_without_source:
        case OptionProblemKind::header_to_standard_output: return "--header";
        case OptionProblemKind::name_with_wildcard: return "--name";
        default: return {};
    }
}

}  // namespace

OptionFault find_option_fault(int argc, char** argv) {
    OptionFault fault;
    ConvertOptions options;
    Request request = Request::convert;
    OptionProblem problem;
    fault.status = parse_options(argc, argv, &options, &request, &problem);
    if (fault.status != Status::ok) {
        if (problem.argument > 0 && problem.argument < argc) {
            spell_argument(&fault, problem, argv[problem.argument]);
        } else {
            set_spelling(&fault, combination_spelling(problem.kind));
        }
        std::snprintf(fault.shown, sizeof fault.shown, "grix");
        fault.diagnosis = option_problem_diagnosis(problem, argv);
        return fault;
    }
    // Under a file of settings each input's lines come first, and the
    // sheet is judged with them, picture by picture.
    if (request != Request::convert || options.settings_file[0] != '\0') return fault;
    fault.status = check_sheet_options(options, &fault.diagnosis, fault.shown);
    if (fault.status == Status::ok) return fault;
    // A sheet's option without a sheet is named in the line's text.
    const char* alone = fault.diagnosis.fact == Fact::option_needs_sheet ? fault.diagnosis.text : nullptr;
    set_spelling(&fault, alone != nullptr ? std::string_view(alone) : std::string_view("--sheet"));
    return fault;
}
