/*
 * Checks the wording of the unknown-option line in English and Japanese, with a suggestion and
 * without one, and that other kinds of problem write nothing. A helper collects the pieces into
 * one string and brackets those sent through the sink's name function, so the expected strings
 * also show which function carried each piece.
 */
#include "common/unknown_option_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names (the program's among them) come through as [name], so that a name
// sent as a text of ours (and converted) shows.
std::string line_of(const char* program, const OptionProblem& problem, char* const* argv, MessageLanguage language,
                    bool* written) {
    std::string out;
    // Neither function captures anything, so the string is reached through the context pointer,
    // which is &out.
    auto text = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append(bytes, count);
    };
    auto name = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append("[").append(bytes, count).append("]");
    };
    *written = format_unknown_option(program, problem, argv, language, LineSink{&out, text, name});
    return out;
}

TEST(UnknownOptionLine, NamesTheProgramTheOptionAndTheNearestOne) {
    char arg0[] = "grix-view";
    char arg1[] = "--colums=4";
    char arg2[] = "--=x";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    OptionProblem problem;
    problem.kind = OptionProblemKind::unknown_long_option;
    problem.argument = 1;
    // Skips the two dashes and takes six characters, so the view holds "colums" and leaves out
    // "=4".
    problem.long_name = std::string_view(arg1 + 2, 6);
    problem.nearest = "columns";
    bool written = false;
    EXPECT_EQ(line_of("grix-view", problem, argv, MessageLanguage::english, &written),
              "[grix-view]: unknown option [--colums]; did you mean --columns?\n");
    EXPECT_TRUE(written);
    // 不明なオプションです: --colums(--columnsのことですか)
    EXPECT_EQ(line_of("grix-view", problem, argv, MessageLanguage::japanese, &written),
              "[grix-view]: \x95s\x96\xBE\x82\xC8\x83I\x83v\x83V\x83\x87\x83\x93\x82\xC5\x82\xB7: [--colums](--columns"
              "\x82\xCC\x82\xB1\x82\xC6\x82\xC5\x82\xB7\x82\xA9)\n");
    problem.nearest = nullptr;
    // The program name shown is the one passed in: argv[0] still says grix-view here.
    EXPECT_EQ(line_of("grix", problem, argv, MessageLanguage::english, &written), "[grix]: unknown option [--colums]\n");
    // No name before the "=": the argument is shown whole.
    problem.argument = 2;
    problem.long_name = std::string_view(arg2 + 2, 0);
    EXPECT_EQ(line_of("grix", problem, argv, MessageLanguage::english, &written), "[grix]: unknown option [--=x]\n");
}

TEST(UnknownOptionLine, OtherProblemsHaveNone) {
    char arg0[] = "grix-view";
    char* argv[] = {arg0, nullptr};
    for (OptionProblemKind kind : {OptionProblemKind::none, OptionProblemKind::value_refused,
                                   OptionProblemKind::value_missing, OptionProblemKind::no_input}) {
        OptionProblem problem;
        problem.kind = kind;
        // Starts as true, so the false checked below has to come from the call.
        bool written = true;
        EXPECT_EQ(line_of("grix-view", problem, argv, MessageLanguage::english, &written), "");
        EXPECT_FALSE(written);
    }
}

}  // namespace
