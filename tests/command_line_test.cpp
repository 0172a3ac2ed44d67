// The command lines of the option table, run against the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    Status status;
    std::vector<Expected> written;  // beside a.bmp (16 x 16) and icon.bmp (32 x 32)
    std::string err = "";           // standard error's lines after the banner
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// The start of the C text of a .pgd: its first four bytes as values.
const std::string kDecimal = "const unsigned char a[] = {\r\n\t 80,  77,  66,  80, ";
const std::string kHex = "const unsigned char a[] = {\r\n\t0x50, 0x4d, 0x42, 0x50, ";

const std::string kOneNameTooMany = "grix: 1 name too many, from c.pgd on: grix takes an input and an output name "
                                    "(quote a pattern, so that the shell leaves it to grix)\n";
const std::string kReversedByColour =
    "grix: -r cannot be used with -c: under -c the colours decide the grey levels, and white stays white\n";

std::string wildcard_line(const std::string& output, const std::string& pattern) {
    return "grix: an output name (" + output + ") cannot be given with the pattern " + pattern +
           ": each match is written beside it\n";
}

const CommandLineCase kCases[] = {
    {"None", {}, STATUS_NO_INPUT, {}, "grix: no input file given; name a BMP or PNG file, or a pattern\n"},
    {"OptionsAlone", {"-1"}, STATUS_NO_INPUT, {}, "grix: no input file given; name a BMP or PNG file, or a pattern\n"},
    {"HexadecimalAlone", {"-h"}, STATUS_NO_INPUT, {},
     "grix: no input file given (-h is C source in hexadecimal; --help lists the options)\n"},
    // A lone "-" is standard input, empty here.
    {"LoneDashIsStandardInput", {"-", "a.bmp"}, STATUS_CANNOT_READ, {}, "-: an empty file\n"},
    {"LoneSlashIgnored", {"/", "a.bmp"}, STATUS_OK, {wrote("a.pgd", kPgdMaskSize)}},
    {"QuestionMarkOption", {"/?", "a.bmp"}, STATUS_BAD_OPTION, {}, "grix: unknown option /?\n"},
    {"UnknownLetterT", {"-t", "a.bmp"}, STATUS_BAD_OPTION, {}, "grix: unknown option -t\n"},
    {"UnknownLetterO", {"-o", "x.bmp"}, STATUS_BAD_OPTION, {}, "grix: unknown option -o\n"},
    {"Decimal", {"-d", "a.bmp"}, STATUS_OK, {wrote("a.c", -1, kDecimal)}},
    {"Hexadecimal", {"-h", "a.bmp"}, STATUS_OK, {wrote("a.c", -1, kHex)}},
    // a.bmp's greys run light to dark, as -n wants them.
    {"CapitalLetters", {"-DR", "a.bmp"}, STATUS_OK, {wrote("a.c", -1, kDecimal)},
     "a.bmp: warning: palette entries 0, 1, 2, 3 do not run from dark to light (luminance 255, 218, 181, 144); "
     "-n fits them, or -c in place of -r maps them by their colours\n"},
    {"LaterLetterWins", {"-12", "a.bmp"}, STATUS_OK, {wrote("a.pgd", kPgd2Size)}},
    {"LaterArgumentWins", {"-2", "-1", "a.bmp"}, STATUS_OK, {wrote("a.pgd", kPgd1Size)}},
    {"BadLetterFirst", {"-x1", "a.bmp"}, STATUS_BAD_OPTION, {}, "grix: unknown option letter x in -x1\n"},
    {"HelpWithOneDash", {"-help"}, STATUS_BAD_OPTION, {}, "grix: unknown option letter e in -help; did you mean --help?\n"},
    {"OptionAfterName", {"a.bmp", "-1"}, STATUS_OK, {wrote("a.pgd", kPgd1Size)}},
    {"ThreeNames", {"a.bmp", "b.pgd", "c.pgd"}, STATUS_TOO_MANY_NAMES, {}, kOneNameTooMany},
    // An unquoted *.bmp, as a shell hands it over: every name past the output counts.
    {"ExpandedByTheShell", {"-s", "a.bmp", "b.bmp", "c.bmp", "d.bmp"}, STATUS_TOO_MANY_NAMES, {},
     "grix: 2 names too many, from c.bmp on: grix takes an input and an output name (quote a pattern, so that the "
     "shell leaves it to grix)\n"},
    {"StarWithOutput", {"*.bmp", "out"}, STATUS_WILDCARD_WITH_OUTPUT, {}, wildcard_line("out", "*.bmp")},
    {"QuestionMarkWithOutput", {"a?.bmp", "out"}, STATUS_WILDCARD_WITH_OUTPUT, {}, wildcard_line("out", "a?.bmp")},
    {"StopsAtFirstError", {"*.bmp", "out", "extra"}, STATUS_WILDCARD_WITH_OUTPUT, {}, wildcard_line("out", "*.bmp")},
    {"StarAlone", {"*.bmp", "-1"}, STATUS_OK, {wrote("a.pgd", kPgd1Size), wrote("icon.pgd", 20 + 128)}},
    {"EmptyOutputName", {"a.bmp", "", "b"}, STATUS_OK, {wrote("b.pgd", kPgdMaskSize)}},
    {"EmptyInputName", {"", "a.bmp"}, STATUS_OK, {wrote("a.pgd", kPgdMaskSize)}},
    {"StarWithEmptyOutput", {"*.bmp", ""}, STATUS_WILDCARD_WITH_OUTPUT, {}, wildcard_line("\"\"", "*.bmp")},
    {"DashNameIsAnOption", {"-abc.bmp"}, STATUS_BAD_OPTION, {},
     "grix: unknown option letter a in -abc.bmp; a file name goes after -- (grix -- -abc.bmp)\n"},
    {"Sprite", {"-s", "a"}, STATUS_OK, {wrote("a.psp", kPspSize)}},
    {"Icon", {"-i", "icon"}, STATUS_OK, {wrote("icon.pid", kPidSize)}},
    {"NotAnIconNoUsage", {"-i", "a.bmp"}, STATUS_NOT_ICON_SIZE, {}, "a.bmp: 16 x 16 pixels; an icon is 32 x 32\n"},
    {"OutputName", {"a.bmp", "out.bin"}, STATUS_OK, {wrote("out.pgd", kPgdMaskSize)},
     "a.bmp: warning: written as out.pgd, not out.bin: the output always takes the extension of what it holds\n"},
    {"OutputNameWithoutExtension", {"a.bmp", "out"}, STATUS_OK, {wrote("out.pgd", kPgdMaskSize)}},
    {"OutputNameOfItsMode", {"-d", "a.bmp", "out.c"}, STATUS_OK, {wrote("out.c", -1, "const unsigned char out[]")}},
    // -r says how indices run; under -c the colours decide, so the two are refused together.
    {"ReversedByColour", {"-2cr", "a.bmp"}, STATUS_BAD_OPTION, {}, kReversedByColour},
    {"ReversedThenByColourLater", {"-r", "a.bmp", "-c"}, STATUS_BAD_OPTION, {}, kReversedByColour},
    {"NormalAfterReversedByColour", {"-rnc", "a.bmp"}, STATUS_OK, {wrote("a.pgd", kPgdMaskSize)}},
    {"ArgumentOf255Bytes", {std::string(251, 'n') + ".bmp"}, STATUS_NO_MATCH, {},
     search_line(std::string(251, 'n') + ".bmp")},
    {"ArgumentOf256Bytes", {"a.bmp", std::string(252, 'n') + ".bmp"}, STATUS_BAD_OPTION, {},
     "grix: argument 2 is 256 bytes long; an argument holds at most 255\n"},
    {"OptionOf256Bytes", {"-" + std::string(255, '1'), "a.bmp"}, STATUS_BAD_OPTION, {},
     "grix: argument 1 is 256 bytes long; an argument holds at most 255\n"},
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        lay_out(root_, {bmp_file("a.bmp", 16, 16), bmp_file("icon.bmp", 32, 32, 8)});
    }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(CommandLine, StatusOutputAndFiles) {
    const CommandLineCase& c = GetParam();
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    expect_stderr(run.err, c.err);
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& p) { return p.param.name; });

// --help and --version print on standard output alone and convert nothing;
// "--" makes every later argument a name; any other "--" spelling is a long
// option, and an unknown one is status 2 with a line that names it and the
// nearest known one.
struct LongOptionCase {
    const char* name;
    std::vector<std::string> args;
    Status status;
    enum class Shows { usage, version, status } shows;
    std::vector<Expected> written;  // beside a.bmp, -a.bmp and --help.bmp (16 x 16)
    std::string err = "";           // standard error's lines after the banner
};

void PrintTo(const LongOptionCase& c, std::ostream* os) { *os << c.name; }

const LongOptionCase kLongOptionCases[] = {
    {"Help", {"--help"}, STATUS_OK, LongOptionCase::Shows::usage, {}},
    {"Version", {"--version"}, STATUS_OK, LongOptionCase::Shows::version, {}},
    {"HelpBeforeAName", {"--help", "a.bmp"}, STATUS_OK, LongOptionCase::Shows::usage, {}},
    {"VersionAfterAName", {"-1", "a.bmp", "--version"}, STATUS_OK, LongOptionCase::Shows::version, {}},
    {"FirstOfTheTwoWins", {"--version", "--help"}, STATUS_OK, LongOptionCase::Shows::version, {}},
    {"ErrorBeforeHelpStands", {"-x", "--help"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option -x\n"},
    {"HelpWithALetterMore", {"--helpx", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option --helpx; did you mean --help?\n"},
    {"HelpInCapitals", {"--HELP", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option --HELP; did you mean --help?\n"},
    {"UnknownLongOption", {"--x", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option --x\n"},
    {"UnknownLongOptionWithAValue", {"a.bmp", "--shet=16x16"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option --shet; did you mean --sheet?\n"},
    {"VersionMisspelt", {"--verison"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option --verison; did you mean --version?\n"},
    {"ThreeDashes", {"---", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option ---\n"},
    {"NoNameBeforeTheValue", {"--=x", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: unknown option --=x\n"},
    {"HelpWithAValue", {"--help=x", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: option --help takes no value\n"},
    {"DashNameAfterEnd", {"--", "-a.bmp"}, STATUS_OK, LongOptionCase::Shows::status, {wrote("-a.pgd", kPgdMaskSize)}},
    {"OptionsBeforeEndCount", {"-1", "--", "-a"}, STATUS_OK, LongOptionCase::Shows::status, {wrote("-a.pgd", kPgd1Size)}},
    {"HelpAfterEndIsAName", {"-s", "--", "--help"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("--help.psp", kPspSize)}},
    {"SecondEndIsAName", {"a.bmp", "--", "--"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("--.pgd", kPgdMaskSize)}},
    {"OptionAfterEndIsAName", {"--", "a.bmp", "-2"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("-2.pgd", kPgdMaskSize)}},
    {"NamesAfterEndStillCount", {"--", "a.bmp", "b", "c"}, STATUS_TOO_MANY_NAMES, LongOptionCase::Shows::status, {},
     "grix: 1 name too many, from c on: grix takes an input and an output name (quote a pattern, so that the shell "
     "leaves it to grix)\n"},
    {"EndAlone", {"--"}, STATUS_NO_INPUT, LongOptionCase::Shows::status, {},
     "grix: no input file given; name a BMP or PNG file, or a pattern\n"},
    // Help comes before any rule of the options.
    {"HelpDespiteReversedByColour", {"-cr", "--help"}, STATUS_OK, LongOptionCase::Shows::usage, {}},
    // A value of its own, with "=" or as the next argument.
    {"MaxPixelsWithItsValue", {"--max-pixels=256", "a.bmp"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("a.pgd", kPgdMaskSize)}},
    {"MaxPixelsWithTheNextArgument", {"--max-pixels", "255", "a.bmp"}, STATUS_TOO_LARGE,
     LongOptionCase::Shows::status, {},
     "a.bmp: 16 x 16 is 256 pixels, over the limit of 255; --max-pixels raises it\n"},
    {"MaxPixelsNoLimit", {"a.bmp", "--max-pixels=0"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("a.pgd", kPgdMaskSize)}},
    {"MaxPixelsNotANumber", {"--max-pixels=lots", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: option --max-pixels does not take the value lots\n"},
    {"MaxPixelsWithoutItsValue", {"a.bmp", "--max-pixels"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: option --max-pixels needs a value\n"},
    // The values of mapping by colour: each implies -c, and a refused one
    // says why. a.bmp's palette holds greys of no level: it is dithered.
    {"DitherWithItsValue", {"--dither=atkinson", "a.bmp"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("a.pgd", kPgdMaskSize)}},
    {"DitherUnknown", {"--dither=floyd", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --dither: \"floyd\" is not a method; the methods are nearest, ordered, ordered8, floyd-steinberg and "
     "atkinson\n"},
    {"DitherWithoutItsValue", {"a.bmp", "--dither"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: option --dither needs a value\n"},
    // -r with an option that implies -c: the line names that option.
    {"DitherWithReversedOrder", {"-r", "--dither=nearest", "a.bmp"}, STATUS_BAD_OPTION,
     LongOptionCase::Shows::status, {},
     "grix: -r cannot be used with --dither: under --dither the colours decide the grey levels, and white stays "
     "white\n"},
    {"AlphaThresholdWithReversedOrder", {"--alpha-threshold", "10", "a.bmp", "-rc"}, STATUS_BAD_OPTION,
     LongOptionCase::Shows::status, {},
     "grix: -r cannot be used with --alpha-threshold: under --alpha-threshold the colours decide the grey levels, "
     "and white stays white\n"},
    // a.bmp's four entries in use, lightest first.
    {"ColoursWithTheNextArgument", {"--colours", "#FFFFFF,#DADADA,#B5B5B5,#909090", "-1", "a.bmp"}, STATUS_OK,
     LongOptionCase::Shows::status, {wrote("a.pgd", kPgd1Size)}},
    {"ColoursNotFour", {"--colours=#FFF,#AAA,#555", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --colours takes four colours as #RRGGBB, white-most first; 3 given\n"},
    {"ColoursNotAColour", {"--colours=#FFFFFF,#AAAAAA,grey,#000000", "a.bmp"}, STATUS_BAD_OPTION,
     LongOptionCase::Shows::status, {},
     "grix: --colours: \"grey\" is not a colour; each is #RRGGBB in hexadecimal\n"},
    {"ColoursTwice", {"--colours=#FFFFFF,#AAAAAA,#aaaaaa,#000000", "a.bmp"}, STATUS_BAD_OPTION,
     LongOptionCase::Shows::status, {},
     "grix: --colours: #AAAAAA is given twice; the four colours must differ\n"},
    {"AlphaThreshold", {"--alpha-threshold=0", "-s", "a.bmp"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("a.psp", kPspSize)}},
    {"AlphaThresholdPast255", {"--alpha-threshold=256", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --alpha-threshold: \"256\" is not a number from 0 to 255\n"},
    // C headers and the array's name.
    {"HeaderAndName", {"-d", "--header", "--name", "hero", "a.bmp"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("a.c", -1, "#include \"a.h\"\r\n\r\nconst unsigned char hero[] = {"),
      wrote("a.h", -1, "#define HERO_SIZE 116\r\n")}},
    {"NameAlone", {"-h", "--name=Hero", "a.bmp"}, STATUS_OK, LongOptionCase::Shows::status,
     {wrote("a.c", -1, "\r\n\r\n\r\nconst unsigned char Hero[] = {")}},
    {"NameThatIsNoIdentifier", {"-d", "--name=1up", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --name=1up: not a name for the C array: letters, digits and _, not a digit first, and no reserved word "
     "(int, class, stdin, main, ...)\n"},
    {"NameThatIsAKeyword", {"-d", "--name", "int", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --name=int: not a name for the C array: letters, digits and _, not a digit first, and no reserved word "
     "(int, class, stdin, main, ...)\n"},
    {"NameWithAPattern", {"-d", "--name=hero", "*.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --name names the array of one picture, and a pattern converts many\n"},
    {"HeaderWithoutSource", {"--header", "a.bmp"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: --header writes the header of C source: give -d or -h with it\n"},
    {"OutputDirWithoutItsValue", {"a.bmp", "--output-dir"}, STATUS_BAD_OPTION, LongOptionCase::Shows::status, {},
     "grix: option --output-dir needs a value\n"},
};

class LongOptions : public ::testing::TestWithParam<LongOptionCase> {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        lay_out(root_, {bmp_file("a.bmp", 16, 16), bmp_file("-a.bmp", 16, 16), bmp_file("--help.bmp", 16, 16)});
    }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(LongOptions, StatusOutputAndFiles) {
    const LongOptionCase& c = GetParam();
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), c.status);
    switch (c.shows) {
        case LongOptionCase::Shows::usage:
            EXPECT_EQ(run.out, expected_usage());
            EXPECT_EQ(run.err, "");
            break;
        case LongOptionCase::Shows::version:
            EXPECT_EQ(run.out, expected_version());
            EXPECT_EQ(run.err, "");
            break;
        case LongOptionCase::Shows::status:
            EXPECT_EQ(run.out, expected_stdout(c.status));
            expect_stderr(run.err, c.err);
            break;
    }
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongOptions, ::testing::ValuesIn(kLongOptionCases),
                         [](const ::testing::TestParamInfo<LongOptionCase>& p) { return p.param.name; });

// -q drops the banner, never the line of an error.
TEST(LongOptionsText, QuietKeepsTheLineOfAnUnknownOption) {
    const std::filesystem::path root = make_temp_folder();
    ProcessResult run = run_grix(root, {"-q", "--verison", "a.bmp"});
    remove_temp_folder(root);
    EXPECT_EQ(status_of(run), STATUS_BAD_OPTION);
    const std::string line = "grix: unknown option --verison; did you mean --version?\n";
    if (runs_in_english()) {
        EXPECT_EQ(run.err, error_text(line));
    } else {
        EXPECT_EQ(run.err.rfind("grix: ", 0), 0u) << run.err;
    }
}

TEST(LongOptionsText, VersionNamesTheProgramItsVersionAndTheLicence) {
    const std::filesystem::path root = make_temp_folder();
    ProcessResult run = run_grix(root, {"--version"});
    remove_temp_folder(root);
    ASSERT_GT(run.out.size(), 6u);
    EXPECT_EQ(run.out.rfind("grix ", 0), 0u) << run.out;
    EXPECT_TRUE(run.out[5] >= '0' && run.out[5] <= '9') << run.out;
    const std::size_t second = run.out.find("\r\n") + 2;
    const MessageLanguage language = runs_in_english() ? MessageLanguage::english : MessageLanguage::japanese;
    EXPECT_EQ(run.out.substr(second), crlf(licence_text(language)));
    if (runs_in_english()) {
        EXPECT_EQ(run.out.substr(second), "MIT licence, copyright the grix authors; no warranty.\r\n");
    }
}

// The options reach the stages: the same 8 x 1 picture (indices 0 1 2 3 4 3 2
// 1) gives the bytes of each mode, palette order and output form.
TEST(CommandLineOptions, ReachTheConversion) {
    const std::string header = std::string("PMBP\x16\0\0\0\x02\0\x08\0\x01\0\0\0\x02\0\0\0", 20);
    struct Case {
        std::vector<std::string> args;
        Expected file;
    };
    const Case cases[] = {
        {{"-2", "p"}, wrote("p.pgd", 22, header + "\x1B\x39")},
        {{"-2r", "p"}, wrote("p.pgd", 22, header + "\xE4\x06")},
        {{"-2", "-h", "p"}, wrote("p.c", -1, "\t0x02, 0x00, 0x00, 0x00, 0x1b, 0x39\r\n};\r\n")},
        {{"-R2D", "p"}, wrote("p.c", -1, "\t  2,   0,   0,   0, 228,   6\r\n};\r\n")},
        {{"/m", "/r", "p"}, wrote("p.pgd", 23, "\xE4\x06\xF7")},
    };
    for (const Case& c : cases) {
        const std::filesystem::path root = make_temp_folder();
        Entry picture = bmp_file("p.bmp", 8, 1);
        picture.picture.indices = {0, 1, 2, 3, 4, 3, 2, 1};
        lay_out(root, {picture});
        const auto before = snapshot(root);
        ProcessResult run = run_grix(root, c.args);
        EXPECT_EQ(run.exit_status, 0) << c.args[0];
        expect_files(root, before, {c.file});
        remove_temp_folder(root);
    }
}

// The message of each status reaches standard output as its exact bytes with
// CR LF; checked once here against bytes written out by hand.
TEST(CommandLineBytes, NoInputMessageAndUsageStartAsShiftJisWithCrLf) {
    const std::filesystem::path root = make_temp_folder();
    ProcessResult run = run_grix(root, {});
    remove_temp_folder(root);
    // The synopsis is pinned whole in the usage text's own test: a new option
    // lands in its middle.
    const std::string start =
        "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
        "B\r\n\x8Eg\x97p\x96@\x81" "F\r\n>grix [-1|2|m|i|s] [-n|r] [-c] [-b|d|h] [-k] [-q] [";
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    EXPECT_NE(run.out.find("[--] bmpfile [outfile]\r\n\t-1 : 1pixel=1BIT", start.size() - 1), std::string::npos)
        << run.out;
    EXPECT_EQ(run.err.rfind("grix ", 0), 0u);
    // Standard error ends its lines as the platform's tools expect.
    const std::string line_end = error_text("\n");
    EXPECT_EQ(run.err.substr(run.err.size() - line_end.size()), line_end);
    EXPECT_EQ(run.err.find('\r') == std::string::npos, line_end == "\n");
    // The banner and the line that says what is missing.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
}

}  // namespace
