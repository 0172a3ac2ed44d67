#include "cli/option_problem_line.h"

#include <cstring>
#include <string_view>

#include "common/status.h"

namespace {

struct UnknownOptionWords {
    const char* before;          // behind "grix: ", before the option
    const char* nearest_before;  // before the nearest known option
    const char* nearest_after;
};

constexpr UnknownOptionWords kEnglish = {"unknown option ", "; did you mean --", "?"};
constexpr UnknownOptionWords kJapanese = {
    // 不明なオプションです: 
    "\x95s\x96\xBE\x82\xC8\x83I\x83v\x83V\x83\x87\x83\x93\x82\xC5\x82\xB7: ",
    "(--",
    // のことですか)
    "\x82\xCC\x82\xB1\x82\xC6\x82\xC5\x82\xB7\x82\xA9)",
};

void text(const LineSink& sink, const char* bytes) { sink.text(sink.context, bytes, std::strlen(bytes)); }

void write_text(void*, const char* bytes, std::size_t count) { console_write_text(ConsoleStream::error, bytes, count); }

void write_name(void*, const char* bytes, std::size_t count) { console_write_name(ConsoleStream::error, bytes, count); }

constexpr char kProgram[] = "grix";

// The facts of a problem that has its own line in the table of facts, and
// the name that line begins with; Fact::none for the others.
Fact fact_of(const OptionProblem& problem, const char** path) {
    *path = kProgram;
    switch (problem.kind) {
        case OptionProblemKind::value_refused:
            if (problem.long_name == std::string_view("name") && problem.value != nullptr) {
                *path = problem.value;
                return Fact::array_name_refused;
            }
            return Fact::none;
        case OptionProblemKind::header_without_source: return Fact::header_without_source;
        case OptionProblemKind::header_to_standard_output: return Fact::header_to_standard_output;
        case OptionProblemKind::name_with_wildcard: return Fact::name_with_wildcard;
        default: return Fact::none;
    }
}

}  // namespace

bool format_option_problem(const OptionProblem& problem, char* const* argv, MessageLanguage language,
                           const LineSink& sink) {
    const char* path = nullptr;
    const Fact fact = fact_of(problem, &path);
    if (fact != Fact::none) {
        Diagnosis diagnosis;
        diagnose(&diagnosis, fact);
        format_diagnostic(path, STATUS_BAD_OPTION, diagnosis, language, sink);
        return true;
    }
    if (problem.kind != OptionProblemKind::unknown_long_option) return false;
    const UnknownOptionWords& words = language == MessageLanguage::japanese ? kJapanese : kEnglish;
    text(sink, "grix: ");
    text(sink, words.before);
    // The name as given, which is the system's bytes; "--=x" has none, and
    // is shown whole.
    if (problem.long_name.empty()) {
        sink.name(sink.context, argv[problem.argument], std::strlen(argv[problem.argument]));
    } else {
        text(sink, "--");
        sink.name(sink.context, problem.long_name.data(), problem.long_name.size());
    }
    if (problem.nearest != nullptr) {
        text(sink, words.nearest_before);
        text(sink, problem.nearest);
        text(sink, words.nearest_after);
    }
    text(sink, "\n");
    return true;
}

void print_option_problem(const OptionProblem& problem, char* const* argv) {
    const char* path = nullptr;
    const Fact fact = fact_of(problem, &path);
    if (fact != Fact::none) {
        // The facts' lines go the way every other one does.
        Diagnosis diagnosis;
        diagnose(&diagnosis, fact);
        print_diagnostic(path, STATUS_BAD_OPTION, diagnosis);
        return;
    }
    format_option_problem(problem, argv, platform_message_language(), LineSink{nullptr, write_text, write_name});
}
