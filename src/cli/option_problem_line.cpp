#include "cli/option_problem_line.h"

#include <cstring>
#include <string_view>

#include "cli/grix_options.h"
#include "cli/options_parser.h"
#include "common/nearest_name.h"
#include "common/status.h"
#include "common/unknown_option_line.h"

namespace {

constexpr char kProgram[] = "grix";

// An empty argument is shown as the two quotes that typed it.
void set_name(Diagnosis* d, std::size_t index, std::string_view name) {
    if (name.empty()) name = "\"\"";
    diagnosis_set_name(d, index, name.data(), name.size());
}

// Whether a cluster of letters is more likely a file name that begins with
// "-": it holds a dot, as "-dash.png" does and no cluster of switches can.
bool looks_like_a_name(const char* argument) { return std::strchr(argument, '.') != nullptr; }

// "-help" and "-sheet=16x16" are long options typed with one dash; a
// cluster is near a long name when what follows the dash, up to an "=", is.
const char* long_name_near(const char* argument) {
    NearestName nearest;
    std::string_view typed(argument);
    typed = typed.substr(typed.empty() ? 0 : 1);
    typed = typed.substr(0, typed.find('='));
    if (typed.size() < 2) return nullptr;
    for (const GrixOption& option : grix_options()) consider_name(&nearest, typed, option.long_name);
    return nearest.name;
}

void unknown_letter(const OptionProblem& problem, const char* argument, Diagnosis* d) {
    if (std::strlen(argument) == 2) {
        diagnose(d, Fact::option_unknown);
        // Other converters (and grix-view) name their output with -o; grix
        // takes it as the name after the input.
        if (problem.letter == 'o') diagnosis_add_hint(d, HintKind::output_after_input);
    } else if (const char* near = long_name_near(argument); near != nullptr) {
        diagnose(d, Fact::option_unknown_letter_near, static_cast<unsigned char>(problem.letter));
        diagnosis_set_text(d, near);
    } else {
        diagnose(d, looks_like_a_name(argument) ? Fact::option_unknown_letter_name : Fact::option_unknown_letter,
                 static_cast<unsigned char>(problem.letter));
    }
    set_name(d, 0, argument);
}

}  // namespace

Diagnosis option_problem_diagnosis(const OptionProblem& problem, char* const* argv) {
    Diagnosis d;
    const char* argument = problem.argument > 0 ? argv[problem.argument] : "";
    switch (problem.kind) {
        case OptionProblemKind::none: break;
        case OptionProblemKind::argument_too_long:
            diagnose(&d, Fact::argument_too_long, problem.argument, static_cast<std::int64_t>(std::strlen(argument)),
                     static_cast<std::int64_t>(ARGUMENT_FIELD - 1));
            break;
        case OptionProblemKind::unknown_letter: unknown_letter(problem, argument, &d); break;
        case OptionProblemKind::unknown_long_option: unknown_option_diagnosis(problem, argv, &d); break;
        case OptionProblemKind::value_not_taken:
        case OptionProblemKind::value_missing:
        case OptionProblemKind::value_refused: {
            const Fact fact = problem.kind == OptionProblemKind::value_not_taken ? Fact::option_value_not_taken
                              : problem.kind == OptionProblemKind::value_missing ? Fact::option_value_missing
                                                                                 : Fact::option_value_refused;
            // A value the option's row can say more of is told by its
            // facts: the methods --dither knows, the colour --colours could
            // not read.
            if (explain_option_value(problem, &d)) break;
            diagnose(&d, fact);
            set_long_option_spelling(&d, 0, problem, argument);
            if (problem.value != nullptr) set_name(&d, 1, problem.value);
            // "--sheet=16" reads as one side; the value is both.
            if (fact == Fact::option_value_refused && problem.long_name == "sheet") {
                diagnosis_add_hint(&d, HintKind::sheet_form);
            }
            break;
        }
        case OptionProblemKind::no_input:
            diagnose(&d, problem.help_letter ? Fact::no_input_after_h : Fact::no_input);
            break;
        case OptionProblemKind::too_many_names:
            diagnose(&d, Fact::too_many_names, problem.extra_names > 0 ? problem.extra_names : 1);
            set_name(&d, 0, argument);
            break;
        case OptionProblemKind::wildcard_with_output:
            diagnose(&d, Fact::wildcard_with_output);
            set_name(&d, 0, argument);
            if (problem.input_argument > 0) set_name(&d, 1, argv[problem.input_argument]);
            break;
        case OptionProblemKind::header_without_source: diagnose(&d, Fact::header_without_source); break;
        case OptionProblemKind::header_to_standard_output: diagnose(&d, Fact::header_to_standard_output); break;
        case OptionProblemKind::name_with_wildcard: diagnose(&d, Fact::name_with_wildcard); break;
        case OptionProblemKind::no_memory:
            diagnose(&d, Fact::no_memory, static_cast<std::int64_t>(problem.bytes));
            break;
        case OptionProblemKind::options_conflict: {
            // The option that maps by colour as it was typed: -c, or a long
            // one that implies it, without its value.
            diagnose(&d, Fact::reversed_with_colours);
            const std::string_view typed(argument);
            if (typed.starts_with("--")) {
                set_name(&d, 0, typed.substr(0, typed.find('=')));
            } else {
                set_name(&d, 0, "-c");
            }
            break;
        }
    }
    return d;
}

bool format_option_problem(const OptionProblem& problem, char* const* argv, MessageLanguage language,
                           const LineSink& sink) {
    const Diagnosis d = option_problem_diagnosis(problem, argv);
    if (d.fact == Fact::none) return false;
    format_diagnostic(kProgram, STATUS_BAD_OPTION, d, language, sink);
    return true;
}

void print_option_problem(const OptionProblem& problem, char* const* argv) {
    const Diagnosis d = option_problem_diagnosis(problem, argv);
    if (d.fact != Fact::none) print_diagnostic(kProgram, STATUS_BAD_OPTION, d);
}
