#include "cli/option_problem_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names come through as [name], so that a name sent as a text of ours (and
// converted) shows.
std::string line_of(const OptionProblem& problem, char* const* argv, MessageLanguage language, bool* written) {
    std::string out;
    auto text = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append(bytes, count);
    };
    auto name = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append("[").append(bytes, count).append("]");
    };
    *written = format_option_problem(problem, argv, language, LineSink{&out, text, name});
    return out;
}

TEST(OptionProblemLine, AnUnknownLongOptionIsNamedWithTheNearestKnownOne) {
    char arg0[] = "grix";
    char arg1[] = "--helpx";
    char arg2[] = "--=x";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    OptionProblem problem;
    problem.kind = OptionProblemKind::unknown_long_option;
    problem.argument = 1;
    problem.long_name = std::string_view(arg1 + 2);
    problem.nearest = "help";
    bool written = false;
    EXPECT_EQ(line_of(problem, argv, MessageLanguage::english, &written),
              "grix: unknown option --[helpx]; did you mean --help?\n");
    EXPECT_TRUE(written);
    problem.nearest = nullptr;
    EXPECT_EQ(line_of(problem, argv, MessageLanguage::english, &written), "grix: unknown option --[helpx]\n");
    // No name before the "=": the argument is shown whole.
    problem.argument = 2;
    problem.long_name = std::string_view(arg2 + 2, 0);
    EXPECT_EQ(line_of(problem, argv, MessageLanguage::english, &written), "grix: unknown option [--=x]\n");
}

TEST(OptionProblemLine, OtherProblemsHaveNoLineYet) {
    char arg0[] = "grix";
    char* argv[] = {arg0, nullptr};
    for (OptionProblemKind kind : {OptionProblemKind::none, OptionProblemKind::unknown_letter,
                                   OptionProblemKind::value_missing, OptionProblemKind::no_input}) {
        OptionProblem problem;
        problem.kind = kind;
        bool written = true;
        EXPECT_EQ(line_of(problem, argv, MessageLanguage::japanese, &written), "");
        EXPECT_FALSE(written);
    }
}

}  // namespace
