/*
 * Tests for reading a settings file, matching its patterns and merging its options with those of a
 * command line. A file's text is parsed into a SettingsFile, and a real command line is parsed
 * beside it. A SettingsRun then joins the two, and settings_input_options gives the options of one
 * input at a time. The run only borrows the settings and the parsed command line, so both have to
 * outlive it. Faults are mostly compared as the finished message, which checks the fault, its line
 * number and the words it names together.
 */
#include "cli/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/memory_files.h"

namespace {

// The folder part, "art/", is what the patterns are relative to, so the inputs of the tests that
// read this file begin with it, and the expected messages spell the path out.
constexpr char kPath[] = "art/assets.grix";

// The line of a problem, names as [name], so that the argument named shows.
std::string line_of(SettingsFile& settings, const SettingsProblem& problem) {
    std::string out;
    // The lambdas capture nothing and reach out through the context pointer, which the sink hands
    // back with each piece.
    auto text = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append(bytes, count);
    };
    auto name = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append("[").append(bytes, count).append("]");
    };
    format_settings_problem(settings, problem, MessageLanguage::english, LineSink{&out, text, name});
    return out;
}

// The file read through the seam, from a tree that holds it at kPath.
Status read_text(const std::string& text, SettingsFile* settings, SettingsProblem* problem) {
    // The tree is gone when this returns, so what the tests look at afterwards has to stand in the
    // settings' own text.
    MemoryFiles tree(NameRule::exact);
    tree.add_file(kPath, text);
    return read_settings_file(tree.files(), kPath, settings, problem);
}

// A command line as the parser leaves it, with its own argv.
struct CommandLine {
    // Owns the characters that argv points to. A copied CommandLine would have an argv that still
    // points into the strings of the first, so each test fills its own in place with parse.
    std::vector<std::string> args;
    std::vector<char*> argv;
    GivenCommandLine given;
    ConvertOptions options;
};

// Returns void because ASSERT_EQ needs it. A failure here ends only this function, and the calling
// test goes on.
void parse(CommandLine* line, std::vector<std::string> args) {
    line->args = std::move(args);
    // With --settings, as grix is run with a file, the combination waits
    // for each input.
    line->args.insert(line->args.begin(), "--settings=art/assets.grix");
    // The pointers are taken only after the last insert into args: a later one could move the
    // strings and leave argv dangling.
    line->argv = {const_cast<char*>("grix")};
    for (std::string& arg : line->args) line->argv.push_back(arg.data());
    line->argv.push_back(nullptr);
    Request request = Request::convert;
    OptionProblem problem;
    // The closing null is in argv but not in the count: one argument gives "grix", --settings, the
    // argument and null, so 4 entries and a count of 3.
    ASSERT_EQ(parse_options(static_cast<int>(line->argv.size() - 1), line->argv.data(), &line->options, &request,
                            &problem, &line->given),
              Status::ok);
}

TEST(SettingsFile, EveryFaultIsBadOptionWithTheFileAndLine) {
    struct Case {
        std::string text;
        // The whole message, or empty where only its beginning is checked.
        std::string line;
    };
    const Case cases[] = {
        {"*.png -s\nhero.png --sheat=16x16\n",
         "[art/assets.grix:2]: unknown option [--sheat]; did you mean --sheet?\n"},
        {"*.png -x\n", "[art/assets.grix:1]: unknown option [-x]\n"},
        {"*.png --sheet=16\n", "[art/assets.grix:1]: option [--sheet] does not take the value [16]; its value is a cell's width and height in "
         "pixels, WxH (--sheet=16x16)\n"},
        {"*.png --dither=fast\n", ""},
        {"*.png -k\n", "[art/assets.grix:1]: [-k] is an option of the whole run, which a settings file cannot hold\n"},
        {"*.png -sq\n", "[art/assets.grix:1]: [-sq] is an option of the whole run, which a settings file cannot hold\n"},
        {"*.png --output-dir=build\n",
         "[art/assets.grix:1]: [--output-dir] is an option of the whole run, which a settings file cannot hold\n"},
        {"*.png --settings=other.grix\n",
         "[art/assets.grix:1]: [--settings] is an option of the whole run, which a settings file cannot hold\n"},
        {"*.png --help\n", "[art/assets.grix:1]: [--help] is an option of the whole run, which a settings file cannot hold\n"},
        {"*.png -- -s\n", "[art/assets.grix:1]: [--] is an option of the whole run, which a settings file cannot hold\n"},
        {"*.png -s out.psp\n", "[art/assets.grix:1]: [out.psp] is no option: a line holds one pattern, then options\n"},
        {"hero*.png --name=hero\n", "[art/assets.grix:1]: --name names the array of one picture, and a pattern converts many\n"},
        {"# art\n\n-s *.png\n",
         "[art/assets.grix:3]: a line begins with a pattern relative to the settings file's folder (such as *.png), not "
         "an absolute path, a . or .. part, or an option\n"},
        {"../*.png -s\n", "[art/assets.grix:1]: a line begins with a pattern relative to the settings file's folder "
                          "(such as *.png), not an absolute path, a . or .. part, or an option\n"},
        {"C:/art/*.png -s\n", ""},
        {"//server/art/*.png -s\n", ""},
        {"icons//*.png -s\n", ""},
        {"\"\" -s\n", ""},
        {"*.png --colours=\"#FFF,#AAA\n", "[art/assets.grix:1]: a quote is not closed\n"},
        {"*.png -s " + std::string(5000, 'x') + "\n",
         "[art/assets.grix:1]: the line is 5,009 bytes long; a line of a settings file holds at most 4,096\n"},
        {"*.png --name=" + std::string(300, 'a') + "\n", ""},
    };
    for (const Case& c : cases) {
        // Cut short so that the row of 5,000 x's does not flood the output of a failure.
        SCOPED_TRACE(c.text.substr(0, 60));
        SettingsFile settings;
        SettingsProblem problem;
        EXPECT_EQ(read_text(c.text, &settings, &problem), Status::bad_option);
        const std::string line = line_of(settings, problem);
        if (c.line.empty()) {
            // Only where it is: every fault names the file's line.
            EXPECT_EQ(line.rfind("[art/assets.grix:", 0), 0u) << line;
        } else {
            EXPECT_EQ(line, c.line);
        }
    }
}

TEST(SettingsFile, AFileThatCannotBeReadOrIsTooLargeIsNamedByItself) {
    MemoryFiles tree(NameRule::exact);
    SettingsFile settings;
    SettingsProblem problem;
    EXPECT_EQ(read_settings_file(tree.files(), "art/missing.grix", &settings, &problem), Status::bad_option);
    EXPECT_EQ(problem.fault, SettingsFault::cannot_read);
    EXPECT_EQ(line_of(settings, problem).rfind("[art/missing.grix]: cannot open", 0), 0u) << line_of(settings, problem);

    // One byte over the limit. The bytes are also a single line far longer than 4,096, so the
    // message shows that the size of the file is judged before its lines. The problem still holds
    // the fault of the missing file, which this read has to replace.
    tree.add_file(kPath, std::string(static_cast<std::size_t>(LIMITS.settings_bytes) + 1, '#'));
    EXPECT_EQ(read_settings_file(tree.files(), kPath, &settings, &problem), Status::bad_option);
    EXPECT_EQ(line_of(settings, problem),
              "[art/assets.grix]: the settings file is 1,048,577 bytes long; a settings file holds at most 1,048,576\n");
}

// Comments, quotes and the words of a line as the command line's.
TEST(SettingsFile, ReadsWordsCommentsAndQuotesAsACommandLine) {
    SettingsFile settings;
    SettingsProblem problem;
    // Covers both line endings, a line of only a tab, both kinds of quotes, escaped quotes within
    // double ones, a comment after options and a last line without a line feed.
    ASSERT_EQ(read_text("# pattern   options\r\n"
                        "*.png  -s -h --header   # every picture\r\n"
                        "\t\n"
                        "'my title.png' --colours=#FFFFFF,#AAAAAA,#555555,#000000 --sheet 8x8\n"
                        "\"odd \\\"name\\\".png\" --name=odd\n"
                        "last.png -1",
                        &settings, &problem),
              Status::ok)
        << line_of(settings, problem);
    ASSERT_EQ(settings.lines.size(), 4u);
    const int numbers[] = {2, 4, 5, 6};
    const char* patterns[] = {"*.png", "my title.png", "odd \"name\".png", "last.png"};
    // Options, not words: "--sheet 8x8" is two words and one option, so the title's line has 2.
    const std::size_t options[] = {3, 2, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(settings.lines[i].number, numbers[i]);
        EXPECT_STREQ(settings_line_words(settings, settings.lines[i])[0], patterns[i]);
        EXPECT_EQ(settings.lines[i].option_count, options[i]) << patterns[i];
    }
    // "#" inside a value is the value's.
    const GivenGrixOption& colours = settings.options.view()[settings.lines[1].first_option];
    EXPECT_STREQ(colours.value, "#FFFFFF,#AAAAAA,#555555,#000000");
    EXPECT_STREQ(settings.options.view()[settings.lines[1].first_option + 1].value, "8x8");
    EXPECT_STREQ(settings.folder, "art/");
}

TEST(SettingsFile, PatternsMatchPathsBelowTheFilesFolderByTheirText) {
    struct Case {
        const char* file;
        const char* pattern;
        const char* input;
        bool matches;
    };
    // The folder is taken off first, and what is left is matched. From "art/icons/a.png" that
    // leaves "icons/a.png": a pattern without "/" sees only "a.png", so "a*" matches and "icons*"
    // does not. The folder is compared with its separator, which keeps "artwork/" out of "art/".
    const Case cases[] = {
        {"art/assets.grix", "*.png", "art/hero.png", true},
        {"art/assets.grix", "*.png", "art/sprites/hero.png", true},  // no "/": in any folder below
        {"art/assets.grix", "*.png", "./art/hero.png", true},
        {"art/assets.grix", "*.png", "art\\hero.png", true},
        {"art/assets.grix", "*.PNG", "art/hero.png", true},  // letters as grix's searches take them
        {"art/assets.grix", "hero?.png", "art/hero1.png", true},
        {"art/assets.grix", "hero?.png", "art/hero10.png", false},
        {"art/assets.grix", "*.png", "hero.png", false},            // outside the folder
        {"art/assets.grix", "*.png", "artwork/hero.png", false},    // a folder of a longer name
        {"art/assets.grix", "*.png", "art/../hero.png", false},     // up and out
        {"art/assets.grix", "*.png", "-", false},                   // standard input
        {"art/assets.grix", "icons/*.png", "art/icons/a.png", true},
        {"art/assets.grix", "icons/*.png", "art/more/icons/a.png", false},  // "/": from the folder on
        {"art/assets.grix", "/icons/*.png", "art/icons/a.png", true},
        {"art/assets.grix", "*/a.png", "art/icons/a.png", true},
        {"art/assets.grix", "*.png", "art/icons/a.bmp", false},
        {"art/assets.grix", "a*", "art/icons/a.png", true},         // "*" stays within the name
        {"art/assets.grix", "icons*", "art/icons/a.png", false},    // and never crosses a "/"
        {"assets.grix", "*.png", "hero.png", true},                 // the current folder
        {"assets.grix", "*.png", "art/hero.png", true},
        {"assets.grix", "art/*.png", "./art/hero.png", true},
        {"/game/art/assets.grix", "*.png", "/game/art/hero.png", true},
        {"/game/art/assets.grix", "*.png", "art/hero.png", false},  // by text: no folder is looked up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pattern + " " + c.input);
        SettingsFile settings;
        SettingsProblem problem;
        // Quoted so that the pattern reaches the parser as one word, whatever characters a new row
        // brings.
        const std::string text = std::string("'") + c.pattern + "' -s\n";
        // Nothing is opened here: the path only gives the folder, so the rows may name files in
        // folders that do not exist.
        ASSERT_EQ(parse_settings_text(c.file, {reinterpret_cast<const unsigned char*>(text.data()), text.size()},
                                      &settings, &problem),
                  Status::ok);
        EXPECT_EQ(settings_line_matches(settings, settings.lines[0], c.input), c.matches);
    }
}

// The defaults, then each matching line in order, then the command line.
TEST(SettingsFile, EachInputsOptionsAreTheLinesInOrderThenTheCommandLine) {
    // "*.png" has no "/" and so also matches art/icons/a.png, whose options come from the first
    // line and then the last. For title.png, -m replaces the mode of -s, while -h and --header
    // stay from the first line.
    const std::string text =
        "*.png      -s -h --header\n"
        "hero*.png  --sheet=16x16 --skip-empty\n"
        "title.png  -m --dither=floyd-steinberg\n"
        "icons/*.png -i\n";
    struct Case {
        std::vector<std::string> args;
        const char* input;
        Mode mode;
        OutputForm form;
        bool header;
        // The cell's width, 0 where the input is not cut as a sheet.
        std::uint32_t cell;
        bool skip_empty;
        DitherMethod dither;
    };
    // a.bmp matches no line and so shows the plain defaults. In the row of --no-sheet, skip_empty
    // is off too, although a line switched it on and only --no-sheet was given. --no-header is
    // needed beside -b there, because the --header from the first line is refused without C
    // source.
    const Case cases[] = {
        {{"art/*.png"}, "art/hero.png", Mode::psp_sprite, OutputForm::source_hexadecimal, true, 16, true,
         DitherMethod::none},
        {{"art/*.png"}, "art/title.png", Mode::pgd_2bit_mask, OutputForm::source_hexadecimal, true, 0, false,
         DitherMethod::floyd_steinberg},
        {{"art/*.png"}, "art/icons/a.png", Mode::pid_icon, OutputForm::source_hexadecimal, true, 0, false,
         DitherMethod::none},
        {{"art/*.bmp"}, "art/a.bmp", Mode::pgd_2bit_mask, OutputForm::binary, false, 0, false, DitherMethod::none},
        // The command line wins, and undoes what a line switched on.
        {{"-b", "--no-header", "--no-sheet", "art/*.png"}, "art/hero.png", Mode::psp_sprite, OutputForm::binary,
         false, 0, false, DitherMethod::none},
        {{"-1", "--no-skip-empty", "art/*.png"}, "art/hero.png", Mode::pgd_1bit, OutputForm::source_hexadecimal, true,
         16, false, DitherMethod::none},
        {{"--no-dither", "art/title.png"}, "art/title.png", Mode::pgd_2bit_mask, OutputForm::source_hexadecimal,
         true, 0, false, DitherMethod::none},
    };
    SettingsFile settings;
    SettingsProblem problem;
    ASSERT_EQ(read_text(text, &settings, &problem), Status::ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " after " + c.args.front());
        CommandLine line;
        parse(&line, c.args);
        // A new run for each row, since a run counts its inputs and remembers what each line
        // matched. The settings are only read and serve every row.
        SettingsRun run;
        run.settings = &settings;
        run.command_line = line.given.options.view();
        run.command_line_options = &line.options;
        ConvertOptions options;
        ASSERT_EQ(settings_input_options(&run, c.input, &options, &problem), Status::ok) << line_of(settings, problem);
        EXPECT_EQ(options.mode, c.mode);
        EXPECT_EQ(options.output_form, c.form);
        EXPECT_EQ(options.header, c.header);
        EXPECT_EQ(options.sheet.cell_width, c.cell);
        EXPECT_EQ(options.sheet.skip_empty, c.skip_empty);
        EXPECT_EQ(options.dither, c.dither);
        // The name stays the one the command line gave, even though the options were worked out
        // for c.input.
        EXPECT_STREQ(options.input_name, line.options.input_name);
    }
}

// Options that each stand but not for an input: the line after which they
// no longer do is named, or the command line when it cannot stand alone.
TEST(SettingsFile, ACombinationRefusedForAnInputNamesItsLine) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        const char* input;
        // -1 where the options are accepted, 0 where the command line is at fault, else the number
        // of the line named.
        int line;
        std::string shown;
    };
    const Case cases[] = {
        {"*.png -h\nhero.png -b --header\n", {"art/*.png"}, "art/hero.png", 2,
         "[art/assets.grix:2]: --header writes the header of C source: give -d or -h with it\n"},
        {"*.png -c\nhero.png -r\n", {"art/*.png"}, "art/hero.png", 2,
         "[art/assets.grix:2]: -r cannot be used with [-c]: under [-c] the colours decide the grey levels, and white "
         "stays white\n"},
        {"*.png --sheet-margin=2\n", {"art/*.png"}, "art/hero.png", 1, ""},
        // --header on the command line is fine where a line gives C source...
        {"*.png -h\n", {"--header", "art/*.png"}, "art/hero.png", -1, ""},
        // ...and the command line's own fault where no line does.
        {"icons/*.png -h\n", {"--header", "art/*.png"}, "art/hero.png", 0, ""},
        {"*.png -s\n", {"--name=x", "art/*.png"}, "art/hero.png", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsFile settings;
        SettingsProblem problem;
        // Reading succeeds even where one line holds a pair that cannot go together, such as "-b
        // --header": combinations are judged only once an input is known.
        ASSERT_EQ(read_text(c.text, &settings, &problem), Status::ok);
        CommandLine line;
        parse(&line, c.args);
        SettingsRun run;
        run.settings = &settings;
        run.command_line = line.given.options.view();
        run.command_line_options = &line.options;
        ConvertOptions options;
        const Status status = settings_input_options(&run, c.input, &options, &problem);
        if (c.line < 0) {
            EXPECT_EQ(status, Status::ok);
            continue;
        }
        EXPECT_EQ(status, Status::bad_option);
        EXPECT_EQ(problem.fault, SettingsFault::combination);
        EXPECT_EQ(problem.line, c.line);
        if (!c.shown.empty()) {
            EXPECT_EQ(line_of(settings, problem), c.shown);
        }
        if (c.line > 0) {
            EXPECT_EQ(line_of(settings, problem).rfind("[art/assets.grix:", 0), 0u);
        }
    }
}

TEST(SettingsFile, ALineOfNameMatchesOneInputAtMost) {
    SettingsFile settings;
    SettingsProblem problem;
    ASSERT_EQ(read_text("hero.png -h --name=hero\n", &settings, &problem), Status::ok);
    CommandLine line;
    parse(&line, {"art/*.png"});
    // One run for all three inputs, because the second match is found through first_match:
    // art/hero.png is input 0 and is kept as 1, as 0 stands for no match.
    SettingsRun run;
    run.settings = &settings;
    run.command_line = line.given.options.view();
    run.command_line_options = &line.options;
    ConvertOptions options;
    ASSERT_EQ(settings_input_options(&run, "art/hero.png", &options, &problem), Status::ok);
    EXPECT_STREQ(options.array_name, "hero");
    // The same options object is passed again, so the empty name shows that each input starts from
    // the defaults and not from the input before.
    ASSERT_EQ(settings_input_options(&run, "art/title.png", &options, &problem), Status::ok);
    EXPECT_STREQ(options.array_name, "");
    // The pattern has no "/", so hero.png in a folder below matches as well, and that is the
    // second picture for the one name.
    EXPECT_EQ(settings_input_options(&run, "art/sub/hero.png", &options, &problem), Status::bad_option);
    EXPECT_EQ(line_of(settings, problem),
              "[art/assets.grix:1]: the line of --name matches a second picture ([art/sub/hero.png]); --name names the "
              "array of one picture\n");
}

}  // namespace
