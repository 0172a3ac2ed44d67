/*
 * Turns an unknown long option into a diagnosis, then hands that to the shared formatter with the
 * bad-option status, either for a sink or for standard error. Both outlets go through one function
 * that fills the diagnosis, so they accept and refuse the same problems.
 */
#include "common/unknown_option_line.h"

#include <algorithm>
#include <cstring>

#include "common/status.h"

void set_long_option_spelling(Diagnosis* diagnosis, std::size_t index, const OptionProblem& problem,
                              const char* argument) {
    if (problem.long_name.empty()) {
        diagnosis_set_name(diagnosis, index, argument, std::strlen(argument));
        return;
    }
    char spelling[NAME_FIELD] = "--";
    // Three bytes of the field are kept back for the two dashes and the closing zero, so a longer
    // name is cut to NAME_FIELD - 3 characters.
    const std::size_t length = std::min(problem.long_name.size(), sizeof spelling - 3);
    std::memcpy(spelling + 2, problem.long_name.data(), length);
    diagnosis_set_name(diagnosis, index, spelling, length + 2);
}

bool unknown_option_diagnosis(const OptionProblem& problem, char* const* argv, Diagnosis* diagnosis) {
    if (problem.kind != OptionProblemKind::unknown_long_option) return false;
    diagnose(diagnosis, problem.nearest != nullptr ? Fact::option_unknown_near : Fact::option_unknown);
    diagnosis_set_text(diagnosis, problem.nearest);
    // Argument 0 is the program's own name, so only a positive index is looked up in argv.
    set_long_option_spelling(diagnosis, 0, problem, problem.argument > 0 ? argv[problem.argument] : "");
    return true;
}

bool format_unknown_option(const char* program, const OptionProblem& problem, char* const* argv,
                           MessageLanguage language, const LineSink& sink) {
    Diagnosis diagnosis;
    if (!unknown_option_diagnosis(problem, argv, &diagnosis)) return false;
    format_diagnostic(program, STATUS_BAD_OPTION, diagnosis, language, sink);
    return true;
}

void print_unknown_option(const char* program, const OptionProblem& problem, char* const* argv) {
    Diagnosis diagnosis;
    if (unknown_option_diagnosis(problem, argv, &diagnosis)) print_diagnostic(program, STATUS_BAD_OPTION, diagnosis);
}
