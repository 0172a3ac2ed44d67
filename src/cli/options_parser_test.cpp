#include "cli/options_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// The enum fields hold the integer values the options are compared by. Mode 3 is the default and
// -s gives 5; palette_order 1 comes from -r; output_form is 1 for -d and 2 for -h. A change to the
// enum values breaks these rows even if the parser still works.
struct ParseCase {
    std::vector<std::string> args;  // behind the command name
    Status status;
    int mode;
    int palette_order;
    int output_form;
    const char* input_name;
    const char* output_name;
};

// The problem points into the arguments, so the caller keeps them when it
// asks for one.
Status parse_kept(std::vector<std::string>& args, ConvertOptions* options, Request* request,
                  OptionProblem* problem) {
    *options = ConvertOptions{};
    std::vector<char*> argv{const_cast<char*>("grix")};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Request ignored;
    return parse_options(static_cast<int>(argv.size() - 1), argv.data(), options,
                         request != nullptr ? request : &ignored, problem);
}

// Its copy of args is gone on return. That does no harm here, because the names were copied into
// options and no problem is handed back.
Status parse(std::vector<std::string> args, ConvertOptions* options, Request* request = nullptr) {
    return parse_kept(args, options, request, nullptr);
}

TEST(ParseOptions, CommandLines) {
    // Has to outlive the table, since one row keeps longest.c_str(). At 255 characters it just
    // fits ARGUMENT_FIELD with its terminator; one more is refused.
    const std::string longest(255, 'n');
    const std::string too_long(256, 'n');
    // Later settings win: "-12" sets mode 1, then 2, and ends as 2. An error lets its own cluster
    // finish but stops the arguments behind it, so "-x1" leaves mode 1, while "-2", "-x", "-1"
    // leaves mode 2 and no input name. A lone "/" is a cluster without letters and changes
    // nothing. The rows of '1's test the length limit on options: with 254 of them the argument
    // has 255 characters and sets mode 1, with 255 it is refused and the mode stays 3.
    const ParseCase cases[] = {
        {{}, STATUS_NO_INPUT, 3, 0, 0, "", ""},
        {{"-1"}, STATUS_NO_INPUT, 1, 0, 0, "", ""},
        {{"-", "a.bmp"}, STATUS_OK, 3, 0, 0, "-", "a.bmp"},  // a lone "-" is a name (below)
        {{"/", "a.bmp"}, STATUS_OK, 3, 0, 0, "a.bmp", ""},
        {{"/?", "a.bmp"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"-t", "a.bmp"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"-d", "a.bmp"}, STATUS_OK, 3, 0, 1, "a.bmp", ""},
        {{"-h", "a.bmp"}, STATUS_OK, 3, 0, 2, "a.bmp", ""},
        {{"-DR", "a.bmp"}, STATUS_OK, 3, 1, 1, "a.bmp", ""},
        {{"-12", "a.bmp"}, STATUS_OK, 2, 0, 0, "a.bmp", ""},
        {{"-2", "-1", "a.bmp"}, STATUS_OK, 1, 0, 0, "a.bmp", ""},
        {{"-x1", "a.bmp"}, STATUS_BAD_OPTION, 1, 0, 0, "", ""},  // the 1 behind the x still counts
        {{"a.bmp", "-1"}, STATUS_OK, 1, 0, 0, "a.bmp", ""},
        {{"a.bmp", "b.pgd", "c.pgd"}, STATUS_TOO_MANY_NAMES, 3, 0, 0, "a.bmp", "c.pgd"},
        {{"*.bmp", "out"}, STATUS_WILDCARD_WITH_OUTPUT, 3, 0, 0, "*.bmp", "out"},
        {{"a?.bmp", "out"}, STATUS_WILDCARD_WITH_OUTPUT, 3, 0, 0, "a?.bmp", "out"},
        {{"*.bmp", "out", "extra"}, STATUS_WILDCARD_WITH_OUTPUT, 3, 0, 0, "*.bmp", "out"},
        {{"*.bmp", "-1"}, STATUS_OK, 1, 0, 0, "*.bmp", ""},
        {{"a.bmp", "", "b"}, STATUS_OK, 3, 0, 0, "a.bmp", "b"},
        {{"", "a.bmp"}, STATUS_OK, 3, 0, 0, "a.bmp", ""},
        {{"*.bmp", ""}, STATUS_WILDCARD_WITH_OUTPUT, 3, 0, 0, "*.bmp", ""},
        {{"-abc.bmp"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"-S", "-r", "-h", "-b", "-n", "-i", "a"}, STATUS_OK, 4, 0, 0, "a", ""},
        {{"-m\xE9", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},  // a byte of 128 or more
        {{"-2", "-x", "-1", "a"}, STATUS_BAD_OPTION, 2, 0, 0, "", ""},  // nothing behind the error
        {{longest}, STATUS_OK, 3, 0, 0, longest.c_str(), ""},
        {{"a.bmp", too_long}, STATUS_BAD_OPTION, 3, 0, 0, "a.bmp", ""},  // refused, never cut
        {{std::string(1, '-').append(254, '1')}, STATUS_NO_INPUT, 1, 0, 0, "", ""},
        {{std::string(1, '-').append(255, '1'), "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},  // not even partly applied
        {{"*.bmp", "out", too_long}, STATUS_WILDCARD_WITH_OUTPUT, 3, 0, 0, "*.bmp", "out"},
        // "/" options that mean the same on every platform.
        {{"/s", "/1r", "a"}, STATUS_OK, 1, 1, 0, "a", ""},
        {{"/x", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        // "--" ends the options; a second one is a name.
        {{"--", "-1.bmp", "/s"}, STATUS_OK, 3, 0, 0, "-1.bmp", "/s"},
        {{"-1", "--", "--"}, STATUS_OK, 1, 0, 0, "--", ""},
        {{"--", "a", "b", "c"}, STATUS_TOO_MANY_NAMES, 3, 0, 0, "a", "c"},
        {{"--"}, STATUS_NO_INPUT, 3, 0, 0, "", ""},
        {{"a", "--", "-s"}, STATUS_OK, 3, 0, 0, "a", "-s"},
        // Any other "--" spelling is a long option: an unknown one is an
        // error, and none of its letters counts.
        {{"--x", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"---", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"--helpx", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"--HELP", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"--Version", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},
        {{"-1", "--tiles=16x16", "-2", "a"}, STATUS_BAD_OPTION, 1, 0, 0, "", ""},
        {{"--help=yes", "a"}, STATUS_BAD_OPTION, 3, 0, 0, "", ""},  // --help takes no value
        {{"a", "--version="}, STATUS_BAD_OPTION, 3, 0, 0, "a", ""},
        // On every platform "/" starts no long option.
        {{"/--help", "a"}, STATUS_BAD_OPTION, 3, 0, 2, "", ""},  // letters, and its h counts
    };
    for (const ParseCase& c : cases) {
        std::string shown;
        // The brackets keep empty arguments visible, as in "[a.bmp][][b]", and the cut at 20
        // characters keeps the overlong ones from flooding a failure message.
        for (const std::string& arg : c.args) shown.append("[").append(arg, 0, 20).append("]");
        ConvertOptions options;
        EXPECT_EQ(parse(c.args, &options), c.status) << shown;
        EXPECT_EQ(static_cast<int>(options.mode), c.mode) << shown;
        EXPECT_EQ(static_cast<int>(options.palette_order), c.palette_order) << shown;
        EXPECT_EQ(static_cast<int>(options.output_form), c.output_form) << shown;
        // Names are compared for failing rows too: a name read before the error, or the very one
        // refused as too many, is still copied to options.
        EXPECT_STREQ(options.input_name, c.input_name) << shown;
        EXPECT_STREQ(options.output_name, c.output_name) << shown;
    }
}

// A lone "-" is a name wherever it stands: standard input as the input,
// standard output as the output.
TEST(ParseOptions, ALoneDashIsAName) {
    // The last row shows that "-" counts as a second name like any other: a pattern refuses it,
    // and it still ends up in output_name.
    const ParseCase cases[] = {
        {{"-s", "a.bmp", "-"}, STATUS_OK, 5, 0, 0, "a.bmp", "-"},
        {{"-h", "-", "-"}, STATUS_OK, 3, 0, 2, "-", "-"},
        {{"--", "-"}, STATUS_OK, 3, 0, 0, "-", ""},
        {{"*.bmp", "-"}, STATUS_WILDCARD_WITH_OUTPUT, 3, 0, 0, "*.bmp", "-"},
    };
    for (const ParseCase& c : cases) {
        ConvertOptions options;
        // The labels here and in the next loop read args[0] and args[1], so a row in either table
        // needs at least two arguments.
        EXPECT_EQ(parse(c.args, &options), c.status) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(static_cast<int>(options.mode), c.mode) << c.args[0];
        EXPECT_EQ(static_cast<int>(options.output_form), c.output_form) << c.args[0];
        EXPECT_STREQ(options.input_name, c.input_name) << c.args[0];
        EXPECT_STREQ(options.output_name, c.output_name) << c.args[0];
    }
    // Where the run's data goes to standard output, its messages do not.
    const struct {
        // Only a "-" that is at least the second name counts. In "--output-dir", "-", "a" the "-"
        // is skipped as a value and a is the first name, so the answer is false; with
        // "--output-dir=x" nothing is skipped and the "-" behind a is the second name. The row
        // "a", "b", "-" is true although parse_options would refuse the line for its third name.
        std::vector<std::string> args;
        bool standard_output;
    } outputs[] = {
        {{"a.bmp", "-"}, true},
        {{"-", "a"}, false},
        {{"-", "-"}, true},
        {{"--sheet=1", "a", "-"}, true},  // read no further than the error, yet told
        {{"a", "b", "-"}, true},
        {{"--output-dir", "-", "a"}, false},  // a value
        {{"--output-dir=x", "a", "-"}, true},
        {{"a", "--", "-"}, true},
        {{"a", "-s"}, false},
    };
    for (const auto& c : outputs) {
        // The table is const and argv needs writable char pointers, so each row is copied first.
        std::vector<std::string> args = c.args;
        std::vector<char*> argv{const_cast<char*>("grix")};
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(names_standard_output(static_cast<int>(argv.size()) - 1, argv.data()), c.standard_output)
            << c.args[0] << " " << c.args[1];
    }
}

TEST(ParseOptions, HelpAndVersionEndTheReading) {
    // Whichever comes first, the request or the error, ends the reading. "--help" alone is
    // STATUS_OK without an input name, as that check applies only to conversions. After "-x" the
    // loop stops before it sees "--help", so the request stays convert. "--version.bmp" is not
    // taken for a name: without a "--" before it, it is an unknown long option.
    const struct {
        std::vector<std::string> args;
        Status status;
        Request request;
    } cases[] = {
        {{"--help"}, STATUS_OK, Request::help},
        {{"--version"}, STATUS_OK, Request::version},
        {{"--help", "--version"}, STATUS_OK, Request::help},
        {{"--version", "-x", "a", "b", "c"}, STATUS_OK, Request::version},  // nothing behind it is read
        {{"a.bmp", "-1", "--help"}, STATUS_OK, Request::help},
        {{"-x", "--help"}, STATUS_BAD_OPTION, Request::convert},  // an error before it stands
        {{"a", "b", "c", "--version"}, STATUS_TOO_MANY_NAMES, Request::convert},
        {{"--", "--help"}, STATUS_OK, Request::convert},  // a name
        {{"a", "--version.bmp"}, STATUS_BAD_OPTION, Request::convert},
    };
    for (const auto& c : cases) {
        ConvertOptions options;
        // A local of its own, unlike in the other tests, because parse would otherwise send the
        // request to a variable it drops.
        Request request = Request::convert;
        EXPECT_EQ(parse(c.args, &options, &request), c.status) << c.args[0] << " " << c.args.size();
        EXPECT_EQ(request, c.request) << c.args[0] << " " << c.args.size();
    }
    // The table checks only status and request; this shows where such an argument goes: behind
    // "--" it becomes the input name.
    ConvertOptions options;
    Request request = Request::help;
    EXPECT_EQ(parse({"--", "--help"}, &options, &request), STATUS_OK);
    EXPECT_STREQ(options.input_name, "--help");
}

// Beside its status, each failure says what was wrong and where: the first
// bad letter of a cluster, the long name as given and the nearest known one.
TEST(ParseOptions, TheProblemNamesTheArgumentAtFault) {
    const std::string too_long(256, 'n');
    const struct {
        std::vector<std::string> args;
        Status status;
        OptionProblemKind kind;
        // The index in argv, so the first entry of args is 1: in "*.bmp", "-1", "out" the fault
        // lies at 3. It is 0 where no single argument is to blame, as for a missing input or two
        // options that do not go together.
        int argument;
        // The letter as typed, and '\0' for every kind but unknown_letter.
        char letter;
        // Without its dashes and its value: "--shet=16x16" gives "shet", and "---" gives "-". It
        // stays empty in the rows whose fault is not in reading a long option.
        const char* long_name;
        // Set only for an unknown long option that is close to a known one: "verison" finds
        // "version", and "HELP" finds "help" although case counts when options are matched.
        // "tiles" is close to none.
        const char* nearest;  // null: none
    } cases[] = {
        {{"a"}, STATUS_OK, OptionProblemKind::none, 0, '\0', "", nullptr},
        {{"--help"}, STATUS_OK, OptionProblemKind::none, 0, '\0', "", nullptr},
        {{"-1"}, STATUS_NO_INPUT, OptionProblemKind::no_input, 0, '\0', "", nullptr},
        {{"-1", "-sXcY", "a"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_letter, 2, 'X', "", nullptr},
        {{"/?"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_letter, 1, '?', "", nullptr},
        {{"a", too_long}, STATUS_BAD_OPTION, OptionProblemKind::argument_too_long, 2, '\0', "", nullptr},
        {{"-q", "--helpx", "a"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_long_option, 2, '\0', "helpx", "help"},
        {{"--HELP"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_long_option, 1, '\0', "HELP", "help"},
        {{"--verison"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_long_option, 1, '\0', "verison", "version"},
        {{"--shet=16x16", "a"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_long_option, 1, '\0', "shet", "sheet"},
        {{"--tiles=16x16", "a"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_long_option, 1, '\0', "tiles", nullptr},
        {{"---"}, STATUS_BAD_OPTION, OptionProblemKind::unknown_long_option, 1, '\0', "-", nullptr},
        {{"--help=1"}, STATUS_BAD_OPTION, OptionProblemKind::value_not_taken, 1, '\0', "help", nullptr},
        {{"a", "b", "c"}, STATUS_TOO_MANY_NAMES, OptionProblemKind::too_many_names, 3, '\0', "", nullptr},
        {{"*.bmp", "-1", "out"}, STATUS_WILDCARD_WITH_OUTPUT, OptionProblemKind::wildcard_with_output, 3, '\0', "",
         nullptr},
        // Options that stand alone but not together.
        {{"--header", "a"}, STATUS_BAD_OPTION, OptionProblemKind::header_without_source, 0, '\0', "", nullptr},
        {{"-d", "--header", "a", "-"}, STATUS_BAD_OPTION, OptionProblemKind::header_to_standard_output, 0, '\0', "",
         nullptr},
        {{"-h", "--name=hero", "*.png"}, STATUS_BAD_OPTION, OptionProblemKind::name_with_wildcard, 0, '\0', "", nullptr},
        {{"-h", "--header", "--name=hero", "a", "b"}, STATUS_OK, OptionProblemKind::none, 0, '\0', "", nullptr},
        // An error before them is the one told.
        {{"--header", "a", "b", "c"}, STATUS_TOO_MANY_NAMES, OptionProblemKind::too_many_names, 4, '\0', "", nullptr},
    };
    for (const auto& c : cases) {
        // Kept until the row is checked, since the problem can point into these strings; parse
        // with its own copy would leave it dangling.
        std::vector<std::string> args = c.args;
        ConvertOptions options;
        OptionProblem problem;
        problem.kind = OptionProblemKind::value_refused;  // whatever was there is replaced
        EXPECT_EQ(parse_kept(args, &options, nullptr, &problem), c.status) << c.args[0];
        EXPECT_EQ(problem.kind, c.kind) << c.args[0];
        EXPECT_EQ(problem.argument, c.argument) << c.args[0];
        EXPECT_EQ(problem.letter, c.letter) << c.args[0];
        EXPECT_EQ(problem.long_name, c.long_name) << c.args[0];
        if (c.nearest == nullptr) {
            EXPECT_EQ(problem.nearest, nullptr) << c.args[0];
        } else {
            EXPECT_STREQ(problem.nearest, c.nearest) << c.args[0];
        }
    }
}

// --name takes a C identifier that no C or C++ program has a use for
// already, --output-dir any folder name; what they refuse is bad_option.
TEST(ParseOptions, NameAndOutputDirValues) {
    // The refused names fail for different reasons: a leading digit, a hyphen, no characters, a
    // keyword of C (int) or of C++ alone (class), a name the standard library defines (stdin), and
    // bytes outside ASCII. A value may also stand in the next argument, and there even "-" is a
    // value and not a name. A refused value leaves its field empty.
    const struct {
        std::vector<std::string> args;
        Status status;
        const char* array_name;
        const char* output_dir;
    } cases[] = {
        {{"-d", "--name=hero_2", "a"}, STATUS_OK, "hero_2", ""},
        {{"-d", "--name", "Hero", "a"}, STATUS_OK, "Hero", ""},
        {{"-d", "--name=_x", "a"}, STATUS_OK, "_x", ""},  // the user's choice
        {{"-d", "--name=1up", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"-d", "--name=my-hero", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"-d", "--name=", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"-d", "--name=int", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"-d", "--name=class", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"-d", "--name=stdin", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"-d", "--name=h\xC3\xA9ro", "a"}, STATUS_BAD_OPTION, "", ""},
        {{"--output-dir=build/gfx", "a"}, STATUS_OK, "", "build/gfx"},
        {{"--output-dir", "-", "a"}, STATUS_OK, "", "-"},  // a folder named "-"
        {{"--output-dir=", "a"}, STATUS_BAD_OPTION, "", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        ConvertOptions options;
        OptionProblem problem;
        EXPECT_EQ(parse_kept(args, &options, nullptr, &problem), c.status) << c.args[1];
        EXPECT_STREQ(options.array_name, c.array_name) << c.args[1];
        EXPECT_STREQ(options.output_dir, c.output_dir) << c.args[1];
        // The status alone would not do: STATUS_BAD_OPTION also stands for unknown options and bad
        // combinations, so the kind shows that the value was what failed.
        if (c.status != STATUS_OK) {
            EXPECT_EQ(problem.kind, OptionProblemKind::value_refused) << c.args[1];
        }
    }
}

TEST(ParseOptions, NamesAreKeptByteForByte) {
    ConvertOptions options;
    // The byte 0x5c has the code of a backslash and follows a byte above 127; it must come through
    // as it is, as must the mixed case and the real backslash of the second name. ASSERT stops the
    // test here, as the names mean nothing after a failed parse.
    ASSERT_EQ(parse({"\x95\x5c.BMP", "Out\\X.Pgd"}, &options), STATUS_OK);
    EXPECT_STREQ(options.input_name, "\x95\x5c.BMP");
    EXPECT_STREQ(options.output_name, "Out\\X.Pgd");
}

}  // namespace

TEST(ParseOptions, SwitchLettersCombineWithTheOthers) {
    struct SwitchCase {
        std::vector<std::string> args;
        int mode;
        int palette_order;
        bool keep_going;
        bool quiet;
        bool by_colour;
    };
    // Letters of one cluster apply independently: "-sc" gives mode 5 and by_colour. "-rc" followed
    // by "-n" is accepted because the clash of -r with -c is judged after the last argument, when
    // the order is normal again. "/C" shows that case does not matter behind a slash either, and
    // the last row that switches may follow the input name.
    const SwitchCase cases[] = {
        {{"a"}, 3, 0, false, false, false},
        {{"-c", "a"}, 3, 0, false, false, true},
        {{"-sc", "a"}, 5, 0, false, false, true},
        {{"-rc", "-n", "a"}, 3, 0, false, false, true},
        {{"/C", "a"}, 3, 0, false, false, true},
        {{"-kq", "a"}, 3, 0, true, true, false},
        {{"a", "-2cqk"}, 2, 0, true, true, true},
    };
    for (const SwitchCase& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown.append("[").append(arg).append("]");
        ConvertOptions options;
        EXPECT_EQ(parse(c.args, &options), STATUS_OK) << shown;
        EXPECT_EQ(static_cast<int>(options.mode), c.mode) << shown;
        EXPECT_EQ(static_cast<int>(options.palette_order), c.palette_order) << shown;
        EXPECT_EQ(options.keep_going, c.keep_going) << shown;
        EXPECT_EQ(options.quiet, c.quiet) << shown;
        EXPECT_EQ(options.by_colour, c.by_colour) << shown;
    }
}

namespace {

// The arguments as argv; the strings stay the caller's.
std::vector<char*> argv_of(std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>("grix")};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Appended piece by piece, clear of GCC 12's false -Wrestrict in a
// Release build.
std::string spelling_of(const GivenGrixOption& option) {
    std::string text = "-";
    if (option.row->letter != '\0') return text.append(1, option.row->letter);
    return text.append("-").append(option.row->long_name);
}

}  // namespace

// The options come back as they were given, before any is applied: each
// letter of a cluster on its own with its argument, a value where it
// stood, behind "=" or in the next argument.
TEST(ReadCommandLine, GivesTheOptionsAsTheyWereGiven) {
    std::vector<std::string> args{"-1R", "--sheet", "8x8", "a.bmp", "--dither=nearest", "-q", "--", "-k"};
    std::vector<char*> argv = argv_of(args);
    GivenCommandLine line;
    ASSERT_EQ(read_command_line(static_cast<int>(argv.size() - 1), argv.data(), &line), STATUS_OK);
    const struct {
        const char* spelling;
        const char* value;  // null: none
        int argument;
    } expected[] = {{"-1", nullptr, 1}, {"-r", nullptr, 1}, {"--sheet", "8x8", 2}, {"--dither", "nearest", 5},
                    {"-q", nullptr, 6}};
    const std::span<const GivenGrixOption> given = line.options.view();
    ASSERT_EQ(given.size(), std::size(expected));
    for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(spelling_of(given[i]), expected[i].spelling) << i;
        EXPECT_EQ(given[i].argument, expected[i].argument) << i;
        if (expected[i].value == nullptr) {
            EXPECT_EQ(given[i].value, nullptr) << i;
        } else {
            EXPECT_STREQ(given[i].value, expected[i].value) << i;
        }
    }
    EXPECT_EQ(given[2].value, argv[3]);  // the argument itself, not a copy
    EXPECT_STREQ(line.input_name, "a.bmp");
    EXPECT_STREQ(line.output_name, "-k");
    EXPECT_EQ(line.request, Request::convert);
}

// A refused value ends the reading where it stands, and nothing behind it
// is in the list; what came before it is, to be applied.
TEST(ReadCommandLine, ARefusedValueEndsTheList) {
    std::vector<std::string> args{"-q", "--sheet=0x8", "-s", "a.bmp"};
    std::vector<char*> argv = argv_of(args);
    GivenCommandLine line;
    EXPECT_EQ(read_command_line(static_cast<int>(argv.size() - 1), argv.data(), &line), STATUS_BAD_OPTION);
    EXPECT_EQ(line.problem.kind, OptionProblemKind::value_refused);
    EXPECT_EQ(line.problem.argument, 2);
    ASSERT_EQ(line.options.view().size(), 1u);
    EXPECT_EQ(spelling_of(line.options.view()[0]), "-q");
    EXPECT_STREQ(line.input_name, "");
}

// Lists from several sources are applied one over another in their order
// and checked once, on what they make together: a later -n takes back an
// earlier source's -r, and the line of -r with -c names the option that
// maps by colour, whichever source gave it (its argument in that source).
TEST(ParseOptions, ListsAppliedInTurnAreCheckedTogether) {
    const struct {
        std::vector<std::string> earlier;
        std::vector<std::string> later;
        Status status;
        OptionProblemKind kind;
        int argument;
    } cases[] = {
        {{"-r"}, {"-c", "a.png"}, STATUS_BAD_OPTION, OptionProblemKind::options_conflict, 1},
        {{"-r"}, {"a.png", "--dither=atkinson"}, STATUS_BAD_OPTION, OptionProblemKind::options_conflict, 2},
        {{"-r"}, {"-n", "-c", "a.png"}, STATUS_OK, OptionProblemKind::none, 0},
        {{"-k", "-c"}, {"-r", "a.png"}, STATUS_BAD_OPTION, OptionProblemKind::options_conflict, 2},
        {{"--header"}, {"a.png"}, STATUS_BAD_OPTION, OptionProblemKind::header_without_source, 0},
        {{"--header"}, {"-h", "a.png"}, STATUS_OK, OptionProblemKind::none, 0},
        {{"-d", "--header"}, {"-b", "a.png"}, STATUS_BAD_OPTION, OptionProblemKind::header_without_source, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> earlier_args = c.earlier;
        std::vector<std::string> later_args = c.later;
        std::vector<char*> earlier_argv = argv_of(earlier_args);
        std::vector<char*> later_argv = argv_of(later_args);
        GivenCommandLine earlier;
        GivenCommandLine later;
        ASSERT_EQ(read_command_line(static_cast<int>(earlier_argv.size() - 1), earlier_argv.data(), &earlier),
                  STATUS_OK);
        ASSERT_EQ(read_command_line(static_cast<int>(later_argv.size() - 1), later_argv.data(), &later), STATUS_OK);
        ConvertOptions options;
        OptionProblem problem;
        GivenOptions<ConvertOptions> all;
        for (const GivenCommandLine* source : {&earlier, &later}) {
            ASSERT_EQ(apply_given_options(source->options.view(), &options, &problem), STATUS_OK);
            for (const GivenGrixOption& option : source->options.view()) ASSERT_EQ(all.append(option), STATUS_OK);
        }
        std::strcpy(options.input_name, later.input_name);
        EXPECT_EQ(check_option_combination(all.view(), options, &problem), c.status) << c.later[0];
        EXPECT_EQ(problem.kind, c.kind) << c.later[0];
        EXPECT_EQ(problem.argument, c.argument) << c.later[0];
    }
}
