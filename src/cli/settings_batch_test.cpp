// A batch under a settings file, in memory: each input converted under its
// own options, and its plan's checks made with them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch/convert_files.h"
#include "cli/settings_file.h"
#include "support/bmp_builder.h"
#include "support/memory_files.h"

namespace {

// A 16 x 8 picture: two cells of a sheet of 8 x 8, the second all
// transparent (index 4 is none of the four levels).
std::vector<std::uint8_t> two_cells() {
    TestBmp bmp;
    bmp.width = 16;
    bmp.height = 8;
    bmp.bit_count = 4;
    bmp.indices.assign(16 * 8, 0);
    for (std::size_t y = 0; y < 8; ++y) {
        for (std::size_t x = 8; x < 16; ++x) bmp.indices[y * 16 + x] = 4;
    }
    return make_bmp(bmp);
}

std::vector<std::uint8_t> icon() {
    TestBmp bmp;
    bmp.width = 32;
    bmp.height = 32;
    bmp.bit_count = 4;
    bmp.indices.assign(32 * 32, 1);
    return make_bmp(bmp);
}

struct SettingsBatchRun {
    std::vector<std::string> args;
    std::vector<char*> argv;
    GivenCommandLine given;
    ConvertOptions options;
    SettingsFile settings;
    SettingsRun run;
    std::vector<std::string> faults;  // the lines of the settings' faults
};

Status options_of(void* context, const char* input_path, ConvertOptions* options) {
    SettingsBatchRun* r = static_cast<SettingsBatchRun*>(context);
    SettingsProblem problem;
    const Status status = settings_input_options(&r->run, input_path, options, &problem);
    if (status != Status::ok) {
        std::string line;
        auto text = [](void* to, const char* bytes, std::size_t count) { static_cast<std::string*>(to)->append(bytes, count); };
        format_settings_problem(r->settings, problem, MessageLanguage::english, LineSink{&line, text, text});
        r->faults.push_back(line);
    }
    return status;
}

// grix --settings=FILE ARGS over the tree, as grix_main runs it.
Status run_with_settings(MemoryFiles* tree, std::vector<std::string> args, SettingsBatchRun* r,
                         const std::string& settings = "art/assets.grix") {
    r->args = std::move(args);
    r->args.insert(r->args.begin(), "--settings=" + settings);
    r->argv = {const_cast<char*>("grix")};
    for (std::string& arg : r->args) r->argv.push_back(arg.data());
    r->argv.push_back(nullptr);
    Request request = Request::convert;
    OptionProblem problem;
    Status status = parse_options(static_cast<int>(r->argv.size() - 1), r->argv.data(), &r->options, &request,
                                  &problem, &r->given);
    if (status != Status::ok) return status;
    SettingsProblem settings_problem;
    status = read_settings_file(tree->files(), r->options.settings_file, &r->settings, &settings_problem);
    if (status != Status::ok) return status;
    r->run.settings = &r->settings;
    r->run.command_line = r->given.options.view();
    r->run.command_line_options = &r->options;
    const InputOptions per_input{r, options_of};
    return convert_files(r->options, nullptr, tree->files(), &per_input);
}

TEST(SettingsBatch, EachInputIsConvertedUnderItsOwnModeAndSheet) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> made;
    };
    const Case cases[] = {
        {"the lines", {"-q", "art/*.bmp"},
         {"art/hero_00.psp", "art/hero.psp.frames", "art/other.psp", "art/title.c", "art/title.h"}},
        // The command line wins over every line: no sheet and binary files.
        {"the command line over them", {"-q", "--no-sheet", "-b", "--no-header", "art/*.bmp"},
         {"art/hero.psp", "art/other.psp", "art/title.pgd"}},
        {"a folder below", {"-q", "art/icons/*.bmp"}, {"art/icons/a.pid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiles tree(NameRule::exact);
        tree.add_file("art/assets.grix",
                      "*.bmp       -s\n"
                      "hero.bmp    --sheet=8x8 --skip-empty\n"
                      "title.bmp   -2 -d --header   # the title screen\n"
                      "icons/*.bmp -i\n");
        tree.add_file("art/hero.bmp", two_cells());
        tree.add_file("art/other.bmp", two_cells());
        tree.add_file("art/title.bmp", two_cells());
        tree.add_file("art/icons/a.bmp", icon());
        SettingsBatchRun r;
        EXPECT_EQ(run_with_settings(&tree, c.args, &r), Status::ok) << (r.faults.empty() ? "" : r.faults[0]);
        EXPECT_EQ(tree.made(), c.made);
    }
}

// Outputs are compared by each input's options: inputs of one base name
// clash where their options make one file of both, and not where they do
// not; a fault of any input's options stops the run before any is written.
TEST(SettingsBatch, ThePlanChecksEachInputsOwnFiles) {
    struct Case {
        const char* name;
        const char* settings;
        Status status;
        std::vector<std::string> made;
        std::string fault;
    };
    const Case cases[] = {
        {"two modes, two files", "a.bmp -s\na.png -2\n", Status::ok, {"art/a.psp", "art/a.pgd"}, ""},
        {"two forms of C, one file", "a.bmp -d\na.png -h\n", Status::cannot_create, {"art/a.c"}, ""},
        {"a frame that is another's output", "a.bmp -s --sheet=8x8\na_00.bmp -s\n", Status::cannot_create,
         {"art/a_00.psp", "art/a_01.psp", "art/a.psp.frames", "art/a.pgd"}, ""},
        {"a fault of one input's options", "a.bmp -s\na.png -h\n*.bmp --header\n", Status::bad_option, {},
         "art/game.grix:3: --header writes the header of C source: give -d or -h with it\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiles tree(NameRule::exact);
        tree.add_file("art/game.grix", c.settings);  // a name the pattern does not match
        tree.add_file("art/a.bmp", two_cells());
        tree.add_file("art/a.png", two_cells());  // BMP bytes: read only when converted
        if (std::string(c.name).find("frame") != std::string::npos) tree.add_file("art/a_00.bmp", two_cells());
        SettingsBatchRun r;
        EXPECT_EQ(run_with_settings(&tree, {"-q", "-k", "art/a*.*"}, &r, "art/game.grix"), c.status);
        EXPECT_EQ(tree.made(), c.made);
        if (!c.fault.empty()) {
            ASSERT_EQ(r.faults.size(), 1u);
            EXPECT_EQ(r.faults[0], c.fault);
        }
    }
}

}  // namespace
