#include "cli/option_problem_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options_parser.h"

namespace {

// A command line as the parser leaves it: the argv it was given (pointing
// into args, which outlives it) and the problem it found.
struct Parsed {
    std::vector<char*> argv{const_cast<char*>("grix")};
    OptionProblem problem;
    Status status = Status::ok;
};

Parsed parsed(std::vector<std::string>& args) {
    Parsed line;
    for (std::string& arg : args) line.argv.push_back(arg.data());
    line.argv.push_back(nullptr);
    ConvertOptions options;
    Request request = Request::convert;
    line.status =
        parse_options(static_cast<int>(line.argv.size() - 1), line.argv.data(), &options, &request, &line.problem);
    return line;
}

// The line of a command line as the parser leaves it. Names come through as
// [name], so that a name sent as a text of ours (and converted) shows.
std::string line_of(std::vector<std::string> args, Status* status, MessageLanguage language = MessageLanguage::english) {
    const Parsed line = parsed(args);
    *status = line.status;
    std::string out;
    auto text = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append(bytes, count);
    };
    auto name = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append("[").append(bytes, count).append("]");
    };
    const bool written = format_option_problem(line.problem, line.argv.data(), language, LineSink{&out, text, name});
    EXPECT_EQ(written, !out.empty());
    return out;
}

TEST(OptionProblemLine, EveryProblemNamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        Status status;
        std::string line;
    };
    const Case cases[] = {
        {{}, STATUS_NO_INPUT, "[grix]: no input file given; name a BMP or PNG file, or a pattern\n"},
        {{"-s", "--"}, STATUS_NO_INPUT, "[grix]: no input file given; name a BMP or PNG file, or a pattern\n"},
        // -h is a conversion's option; alone it is most likely a cry for help.
        {{"-h"}, STATUS_NO_INPUT,
         "[grix]: no input file given (-h is C source in hexadecimal; --help lists the options)\n"},
        {{"/SH"}, STATUS_NO_INPUT,
         "[grix]: no input file given (-h is C source in hexadecimal; --help lists the options)\n"},
        {{"-o", "x.png"}, STATUS_BAD_OPTION,
         "[grix]: unknown option [-o]; the output name goes after the input (grix IN OUT), and --output-dir=DIR "
         "writes into a folder\n"},
        {{"-x1", "a"}, STATUS_BAD_OPTION, "[grix]: unknown option letter x in [-x1]\n"},
        {{"-s", "-dash.png"}, STATUS_BAD_OPTION,
         "[grix]: unknown option letter a in [-dash.png]; a file name goes after -- (grix -- [-dash.png])\n"},
        {{"-help"}, STATUS_BAD_OPTION, "[grix]: unknown option letter e in [-help]; did you mean --help?\n"},
        {{"-sheet=16x16", "a"}, STATUS_BAD_OPTION,
         "[grix]: unknown option letter e in [-sheet=16x16]; did you mean --sheet?\n"},
        {{"-verison"}, STATUS_BAD_OPTION, "[grix]: unknown option letter v in [-verison]; did you mean --version?\n"},
        {{"--helpx", "a"}, STATUS_BAD_OPTION, "[grix]: unknown option [--helpx]; did you mean --help?\n"},
        {{"--shet=16x16", "a"}, STATUS_BAD_OPTION, "[grix]: unknown option [--shet]; did you mean --sheet?\n"},
        {{"--x", "a"}, STATUS_BAD_OPTION, "[grix]: unknown option [--x]\n"},
        {{"--max-pixels=lots", "a"}, STATUS_BAD_OPTION, "[grix]: option [--max-pixels] does not take the value [lots]\n"},
        {{"a", "--max-pixels"}, STATUS_BAD_OPTION, "[grix]: option [--max-pixels] needs a value\n"},
        // No name before the "=": the argument is shown whole.
        {{"--=x", "a"}, STATUS_BAD_OPTION, "[grix]: unknown option [--=x]\n"},
        {{"--help=x"}, STATUS_BAD_OPTION, "[grix]: option [--help] takes no value\n"},
        {{"a", std::string(256, 'n')}, STATUS_BAD_OPTION,
         "[grix]: argument 2 is 256 bytes long; an argument holds at most 255\n"},
        {{"a", "b", "c"}, STATUS_TOO_MANY_NAMES,
         "[grix]: 1 name too many, from [c] on: grix takes an input and an output name (quote a pattern, so that the "
         "shell leaves it to grix)\n"},
        // What the shell made of an unquoted *.bmp: every name past the output
        // is counted, the options between them not.
        {{"-s", "a.bmp", "b.bmp", "c.bmp", "-1", "d.bmp", "--", "-e.bmp"}, STATUS_TOO_MANY_NAMES,
         "[grix]: 3 names too many, from [c.bmp] on: grix takes an input and an output name (quote a pattern, so "
         "that the shell leaves it to grix)\n"},
        {{"*.bmp", "out"}, STATUS_WILDCARD_WITH_OUTPUT,
         "[grix]: an output name ([out]) cannot be given with the pattern [*.bmp]: each match is written beside "
         "it\n"},
        {{"-cr", "a.png"}, STATUS_BAD_OPTION,
         "[grix]: -r cannot be used with [-c]: under [-c] the colours decide the grey levels, and white stays white\n"},
        {{"-r", "a.png", "-c"}, STATUS_BAD_OPTION,
         "[grix]: -r cannot be used with [-c]: under [-c] the colours decide the grey levels, and white stays white\n"},
        {{"a"}, STATUS_OK, ""},
        {{"-rnc", "a"}, STATUS_OK, ""},
        {{"-cr", "--help"}, STATUS_OK, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown.append(" ").append(arg.substr(0, 20));
        Status status = status_of_exit(-1);
        EXPECT_EQ(line_of(c.args, &status), c.line) << shown;
        EXPECT_EQ(status, c.status) << shown;
    }
}

// The facts of a command line as the parser leaves it.
Diagnosis diagnosis_of(std::vector<std::string> args) {
    const Parsed line = parsed(args);
    return option_problem_diagnosis(line.problem, line.argv.data());
}

// Where the user is most likely stuck, the facts offer the option that gets
// them on, typed for the page's buttons; elsewhere they offer none.
TEST(OptionProblemLine, HintsNameTheOptionTheyOffer) {
    struct Case {
        std::vector<std::string> args;
        HintKind kind;  // HintKind::none: no hint
        const char* option;
    };
    const Case cases[] = {
        {{"-o", "out.pgd", "in.png"}, HintKind::output_after_input, "--output-dir"},
        {{"-x", "in.png"}, HintKind::none, ""},
        {{"-ox", "in.png"}, HintKind::none, ""},
        {{"--sheet=16", "in.png"}, HintKind::sheet_form, "--sheet"},
        {{"--sheet", "8x8x8", "in.png"}, HintKind::sheet_form, "--sheet"},
        {{"in.png", "--sheet"}, HintKind::none, ""},
        {{"--sheet-margin=x", "in.png"}, HintKind::none, ""},
        {{"--max-pixels=lots", "in.png"}, HintKind::none, ""},
    };
    for (const Case& c : cases) {
        const Diagnosis d = diagnosis_of(c.args);
        EXPECT_NE(d.fact, Fact::none) << c.args[0];
        if (c.kind == HintKind::none) {
            EXPECT_EQ(d.hint_count, 0) << c.args[0];
            continue;
        }
        ASSERT_EQ(d.hint_count, 1) << c.args[0];
        EXPECT_EQ(d.hints[0].kind, c.kind) << c.args[0];
        EXPECT_STREQ(d.hints[0].option, c.option) << c.args[0];
        EXPECT_STREQ(d.hints[0].value, "") << c.args[0];
    }
}

TEST(OptionProblemLine, AByteOfAJapaneseNameIsShownByItsValue) {
    // 表 is 95 5C: the first byte alone would show as half a character.
    Status status = status_of_exit(-1);
    EXPECT_EQ(line_of({"-\x95\x5c.png"}, &status),
              "[grix]: unknown option letter 0x95 in [-\x95\x5c.png]; a file name goes after -- (grix -- "
              "[-\x95\x5c.png])\n");
    EXPECT_EQ(status, STATUS_BAD_OPTION);
}

}  // namespace
