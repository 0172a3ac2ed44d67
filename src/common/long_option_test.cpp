// The GNU long options over a small table of its own, with values of each
// kind, since a program's table may have none yet.
#include "common/long_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the setters write into. Each default is what a case expects for an option it does not give,
// so a setter called for the wrong row shows up as a changed field.
struct Picked {
    std::string size;  // --size=WxH, any text
    int level = 0;     // --level=N, 0 to 9
    bool flag = false; // --flag, -f
};

// Takes any text, the empty one included, so the size cases test only where the value is found.
// The text is copied, not pointed to.
bool set_size(Picked* picked, const char* value) {
    picked->size = value;
    return true;
}

// Accepts exactly one digit: "7" gives 7, "12" fails on its second character and "" on its first,
// which is then the terminator. A refusal leaves level as it was.
bool set_level(Picked* picked, const char* value) {
    if (value[0] < '0' || value[0] > '9' || value[1] != '\0') return false;
    picked->level = value[0] - '0';
    return true;
}

// The value is null here: read_long_option refuses "--flag=yes" before it would call the setter.
bool set_flag(Picked* picked, const char*) {
    picked->flag = true;
    return true;
}

// A row without .value takes none. The help row has no setter either, so reading it changes no
// field and the returned row is the whole result. Only flag has a letter, which lets "--f" show
// that letters are not searched as long names.
constexpr OptionRow<Picked> kRows[] = {
    {.long_name = "size", .value = {"WxH", "WxH"}, .set = set_size},
    {.long_name = "level", .value = {"N", "N"}, .set = set_level},
    {.letter = 'f', .long_name = "flag", .set = set_flag},
    {.long_name = "help", .action = OptionAction::help},
};

// All that one call leaves behind, so that a case can check the result, the index and the problem
// together.
struct Read {
    const OptionRow<Picked>* row;
    int index;  // where the reading left it
    Picked picked;
    OptionProblem problem;
};

// The problem points into the arguments: the caller keeps them.
Read read(std::vector<std::string>& args) {
    // Laid out as main receives it: the program name at 0, so the first argument of a case is at
    // 1, where the index starts. The const_cast only satisfies the element type; nothing writes to
    // the name.
    std::vector<char*> argv{const_cast<char*>("prog")};
    // These pointers go into the caller's strings, so the vector must not grow or change while the
    // result is in use.
    for (std::string& arg : args) argv.push_back(arg.data());
    // The closing null is not counted in argc, hence the size less one below. Without that, a lone
    // "--size" would find an argument behind it and pass null to strlen.
    argv.push_back(nullptr);
    Read r{nullptr, 1, {}, {}};
    // Picked is named because an array does not let the compiler deduce the span's row type. With
    // a field of 256 the longest separate value is 255 characters.
    r.row = read_long_option<Picked>(kRows, static_cast<int>(argv.size() - 1), argv.data(), &r.index, 256,
                                     &r.picked, &r.problem);
    return r;
}

// An index of 1 means that the option needed only its own argument, 2 that it also took the next
// one. An argument left over, such as the "x" after "--flag", must not move it.
TEST(LongOption, ValuesBehindTheEqualsSignOrInTheNextArgument) {
    const struct {
        std::vector<std::string> args;
        const char* row;  // the long name read; null: a problem
        int index;
        const char* size;
        int level;
        bool flag;
    } cases[] = {
        {{"--size=16x8"}, "size", 1, "16x8", 0, false},
        {{"--size", "16x8"}, "size", 2, "16x8", 0, false},
        {{"--size", "--flag"}, "size", 2, "--flag", 0, false},  // the next argument, whatever it holds
        {{"--size", "-"}, "size", 2, "-", 0, false},
        {{"--size=", "x"}, "size", 1, "", 0, false},       // an empty value is a value
        {{"--size=a=b"}, "size", 1, "a=b", 0, false},      // split at the first "="
        {{"--size", ""}, "size", 2, "", 0, false},
        {{"--level=7"}, "level", 1, "", 7, false},
        {{"--level", "3", "x"}, "level", 2, "", 3, false},
        {{"--flag", "x"}, "flag", 1, "", 0, true},
        {{"--help"}, "help", 1, "", 0, false},
    };
    for (const auto& c : cases) {
        // The table is const and argv needs writable characters, so each case works on its own
        // copy, which also outlives the result.
        std::vector<std::string> args = c.args;
        const Read r = read(args);
        // Stops the test here, since the next check reads through the row.
        ASSERT_NE(r.row, nullptr) << c.args[0];
        EXPECT_STREQ(r.row->long_name, c.row) << c.args[0];
        EXPECT_EQ(r.index, c.index) << c.args[0];
        EXPECT_EQ(r.picked.size, c.size) << c.args[0];
        EXPECT_EQ(r.picked.level, c.level) << c.args[0];
        EXPECT_EQ(r.picked.flag, c.flag) << c.args[0];
        EXPECT_EQ(r.problem.kind, OptionProblemKind::none) << c.args[0];
    }
}

// The argument number is that of the option, even when the refused value stood behind it, as in
// "--level x". Only a value that is too long is reported by its own place, 2.
TEST(LongOption, EachProblemNamesTheArgumentAndTheOption) {
    // The first length that is refused: 256 is not shorter than the field that read passes.
    const std::string too_long(256, 'x');
    const struct {
        std::vector<std::string> args;
        OptionProblemKind kind;
        int argument;
        const char* long_name;
        const char* nearest;  // null: none
        const char* value;    // null: none
    } cases[] = {
        {{"--size"}, OptionProblemKind::value_missing, 1, "size", nullptr, nullptr},
        {{"--level"}, OptionProblemKind::value_missing, 1, "level", nullptr, nullptr},
        {{"--size", too_long}, OptionProblemKind::argument_too_long, 2, "size", nullptr, nullptr},
        {{"--flag=yes"}, OptionProblemKind::value_not_taken, 1, "flag", nullptr, nullptr},
        {{"--help="}, OptionProblemKind::value_not_taken, 1, "help", nullptr, nullptr},
        {{"--level=12"}, OptionProblemKind::value_refused, 1, "level", nullptr, "12"},
        {{"--level", "x"}, OptionProblemKind::value_refused, 1, "level", nullptr, "x"},
        {{"--levl=3"}, OptionProblemKind::unknown_long_option, 1, "levl", "level", nullptr},
        {{"--Size", "1x1"}, OptionProblemKind::unknown_long_option, 1, "Size", "size", nullptr},  // capitals differ
        {{"--siz"}, OptionProblemKind::unknown_long_option, 1, "siz", "size", nullptr},  // no abbreviations
        {{"--output=a"}, OptionProblemKind::unknown_long_option, 1, "output", nullptr, nullptr},
        {{"--f"}, OptionProblemKind::unknown_long_option, 1, "f", nullptr, nullptr},  // a letter is no long name
        {{"--=x"}, OptionProblemKind::unknown_long_option, 1, "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        const Read r = read(args);
        EXPECT_EQ(r.row, nullptr) << c.args[0];
        EXPECT_EQ(r.problem.kind, c.kind) << c.args[0];
        EXPECT_EQ(r.problem.argument, c.argument) << c.args[0];
        EXPECT_EQ(r.problem.long_name, c.long_name) << c.args[0];
        EXPECT_EQ(r.problem.letter, '\0') << c.args[0];
        // "levl" is one edit from "level", and 3 * 1 is within 5, so it is suggested. "f" is too
        // short to count as the start of "flag" and is three edits away, 9 against 4, so it gets
        // no suggestion.
        if (c.nearest == nullptr) {
            EXPECT_EQ(r.problem.nearest, nullptr) << c.args[0];
        } else {
            EXPECT_STREQ(r.problem.nearest, c.nearest) << c.args[0];
        }
        if (c.value == nullptr) {
            EXPECT_EQ(r.problem.value, nullptr) << c.args[0];
        } else {
            EXPECT_STREQ(r.problem.value, c.value) << c.args[0];
        }
    }
}

// "---" and "--=" count although their names are "-" and empty: the test looks only for a third
// character, and the lookup by name refuses them later. A bare "--" has none and stays the end of
// the options.
TEST(LongOption, OnlyADoubleDashWithANameIsALongOption) {
    EXPECT_TRUE(is_long_option("--x"));
    EXPECT_TRUE(is_long_option("---"));
    EXPECT_TRUE(is_long_option("--="));
    EXPECT_FALSE(is_long_option("--"));
    EXPECT_FALSE(is_long_option("-x"));
    EXPECT_FALSE(is_long_option("-"));
    EXPECT_FALSE(is_long_option("/--x"));
}

}  // namespace
