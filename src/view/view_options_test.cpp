/*
 * Runs parse_view_options on lists of arguments and checks the status, the stored values and the
 * reason for a refusal. The helper parse builds an argv as a program gets it and returns the
 * arguments together with the options that point into them. Two tables hold the accepted and the
 * refused forms; the other tests look at a sheet's grid, at help and version, and at the name
 * suggested for an unknown option.
 */
#include "view/view_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options point into the arguments, so both live here.
struct Parsed {
    std::vector<std::string> args;
    Status status;
    ViewOptions options;
};

Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    p.args = args;
    // The parser starts at index 1, so the program's name has to stand at 0. It goes in before the
    // pointers are taken, because inserting moves the strings.
    p.args.insert(p.args.begin(), "grix-view");
    std::vector<char*> argv;
    // This array may go when the function returns: the parser copies the pointers into its own
    // list, and the characters belong to p.args.
    for (std::string& a : p.args) argv.push_back(a.data());
    p.status = parse_view_options(static_cast<int>(argv.size()), argv.data(), &p.options);
    // Moving a Parsed hands over the vector's array, so the strings stay where the options point.
    // A copy would get new strings while its options still pointed at the old ones.
    return p;
}

std::vector<std::string> names_of(const ViewOptions& options) {
    // Copied into strings, so that names compare by their text and not by address.
    return std::vector<std::string>(options.names, options.names + options.name_count);
}

TEST(ViewOptions, AcceptsCommonForms) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> names;
        const char* output;
        std::int64_t width;
    };
    const Case cases[] = {
        {{"a.pgd"}, {"a.pgd"}, nullptr, 0},
        {{"-w", "16", "a.psp"}, {"a.psp"}, nullptr, 16},
        {{"-w16", "a.psp"}, {"a.psp"}, nullptr, 16},
        {{"a.psp", "--width=24"}, {"a.psp"}, nullptr, 24},
        {{"--width", "8", "a.psp"}, {"a.psp"}, nullptr, 8},
        {{"-o", "out.bmp", "a.pgd"}, {"a.pgd"}, "out.bmp", 0},
        {{"-oout.bmp", "a.pgd"}, {"a.pgd"}, "out.bmp", 0},
        {{"--output=out.bmp", "a.pgd"}, {"a.pgd"}, "out.bmp", 0},
        {{"--", "-a.pgd"}, {"-a.pgd"}, nullptr, 0},
        {{"-"}, {"-"}, nullptr, 0},
        // -w is checked as a number here; whether it suits a sprite is the decoder's call.
        {{"-w", "12", "a.pgd"}, {"a.pgd"}, nullptr, 12},
        // Several names, in their order, wherever they stand.
        {{"b_01.psp", "-w", "8", "a_00.psp", "--", "-c.psp"}, {"b_01.psp", "a_00.psp", "-c.psp"}, nullptr, 8},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        // The first argument tells which case failed; every case of this table has one.
        ASSERT_EQ(p.status, STATUS_OK) << c.args[0];
        EXPECT_EQ(names_of(p.options), c.names) << c.args[0];
        if (c.output == nullptr) {
            EXPECT_EQ(p.options.output, nullptr);
        } else {
            // Compares the text; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(p.options.output, c.output);
        }
        EXPECT_EQ(p.options.width, c.width);
    }
}

TEST(ViewOptions, TheGridOfASheet) {
    Parsed p = parse({"--columns=4", "--spacing", "2", "--margin=0", "a_*.psp"});
    ASSERT_EQ(p.status, STATUS_OK);
    EXPECT_EQ(p.options.grid.columns, 4);
    EXPECT_EQ(p.options.grid.spacing, 2);
    EXPECT_EQ(p.options.grid.margin, 0);
    p = parse({"a.psp"});
    // 0 stands for no --columns given; it cannot be mistaken for a value, since --columns=0 is
    // refused.
    EXPECT_EQ(p.options.grid.columns, 0);
    EXPECT_EQ(p.options.grid.spacing, 0);
    EXPECT_EQ(p.options.grid.margin, 0);
}

TEST(ViewOptions, HelpAndVersionNeedNoInputAndEndTheReading) {
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    // There is no file name here, yet the parse succeeds: it returns before names are counted.
    EXPECT_EQ(parse({"--version"}).status, STATUS_OK);
    // What follows them is not read; an error before them still counts.
    EXPECT_EQ(parse({"--help", "--nonsense"}).status, STATUS_OK);
    // The unknown -x is reached first, so --help is never read.
    EXPECT_EQ(parse({"-x", "--help"}).status, STATUS_BAD_OPTION);
}

TEST(ViewOptions, ReportsWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        UsageProblem problem;
    };
    // A value is taken from the next argument whatever it looks like: "-w -8" is a bad width, not
    // an unknown option, and "--columns a.psp" uses up the file name and fails as bad_columns, not
    // no_input. 2147483648 is one more than the largest count accepted, 2^31 - 1. An option
    // without a value refuses one, as "--help=1" and "-hx" show, and an empty output name is
    // refused like a missing one.
    const Case cases[] = {
        {{}, UsageProblem::no_input},
        {{"-w", "8"}, UsageProblem::no_input},
        {{"-x", "a.pgd"}, UsageProblem::bad_option},
        {{"-V", "a.pgd"}, UsageProblem::bad_option},
        {{"--helpme", "a.pgd"}, UsageProblem::bad_option},
        {{"--help=1"}, UsageProblem::bad_option},
        {{"-hx"}, UsageProblem::bad_option},
        {{"a.pgd", "-o"}, UsageProblem::bad_option},
        {{"a.pgd", "--output"}, UsageProblem::bad_option},
        {{"-o", "", "a.pgd"}, UsageProblem::bad_option},
        {{"a.psp", "-w"}, UsageProblem::bad_width},
        {{"a.psp", "--width"}, UsageProblem::bad_width},
        {{"-w", "0", "a.psp"}, UsageProblem::bad_width},
        {{"-w", "-8", "a.psp"}, UsageProblem::bad_width},
        {{"-w", "8px", "a.psp"}, UsageProblem::bad_width},
        {{"--width=", "a.psp"}, UsageProblem::bad_width},
        {{"-w", "99999999999", "a.psp"}, UsageProblem::bad_width},
        {{"--columns=0", "a.psp"}, UsageProblem::bad_columns},
        {{"--columns", "a.psp"}, UsageProblem::bad_columns},
        {{"a.psp", "--columns"}, UsageProblem::bad_columns},
        {{"--columns=2147483648", "a.psp"}, UsageProblem::bad_columns},
        {{"--spacing=-1", "a.psp"}, UsageProblem::bad_gap},
        {{"--margin=1.5", "a.psp"}, UsageProblem::bad_gap},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        // The first case has no arguments, so there is no args[0] to print.
        EXPECT_EQ(p.status, STATUS_BAD_OPTION) << (c.args.empty() ? "" : c.args[0]);
        // The status is the same for every case; the problem is what picks the message.
        EXPECT_EQ(p.options.problem, c.problem) << (c.args.empty() ? "" : c.args[0]);
    }
}

// An unknown long option is named, with the nearest one of the table.
TEST(ViewOptions, AnUnknownLongOptionKeepsItsNearestName) {
    Parsed p = parse({"a.psp", "--colums=4"});
    EXPECT_EQ(p.options.option_problem.kind, OptionProblemKind::unknown_long_option);
    // An index into argv with the program's name at 0: a.psp is 1, --colums=4 is 2.
    EXPECT_EQ(p.options.option_problem.argument, 2);
    // The name alone, without its dashes and without "=4".
    EXPECT_EQ(p.options.option_problem.long_name, "colums");
    EXPECT_STREQ(p.options.option_problem.nearest, "columns");
    p = parse({"--zzzz", "a.psp"});
    // Nothing in the table is close enough to zzzz, so no name is suggested.
    EXPECT_EQ(p.options.option_problem.nearest, nullptr);
    // Other problems have no such line.
    EXPECT_EQ(parse({"-w", "x", "a.psp"}).options.option_problem.kind, OptionProblemKind::none);
}

}  // namespace
