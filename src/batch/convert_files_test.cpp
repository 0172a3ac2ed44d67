#include "batch/convert_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/memory_files.h"

namespace {

// Each line a batch reports: the path, the status and the fact.
std::string line_of(const char* path, Status status, const Diagnosis& diagnosis) {
    return std::string(path) + " " + std::to_string(exit_status(status)) + " " +
           std::to_string(static_cast<int>(diagnosis.fact));
}

void keep_line(void* context, const char* path, Status status, const Diagnosis& diagnosis) {
    static_cast<std::vector<std::string>*>(context)->push_back(line_of(path, status, diagnosis));
}

// A 16 x 8 sprite: two cells of a sheet of 8 x 8, the second all
// transparent.
std::vector<std::uint8_t> sprite() {
    TestBmp bmp;
    bmp.width = 16;
    bmp.height = 8;
    bmp.bit_count = 4;
    bmp.indices.assign(16 * 8, 0);
    for (std::size_t y = 0; y < 8; ++y) {
        for (std::size_t x = 8; x < 16; ++x) bmp.indices[y * 16 + x] = 4;
    }
    bmp.indices[3] = 3;
    return make_bmp(bmp);
}

struct BatchCase {
    const char* name;
    std::vector<const char*> pictures;  // each the sprite's bytes
    std::vector<const char*> letters;   // what the options hold besides -s, a name and a pattern
    const char* input;
    Status status;
    std::vector<std::string> made;  // in the order the run made them
    std::vector<std::string> lines;
};

ConvertOptions options_of(const BatchCase& c) {
    ConvertOptions options{};
    options.mode = Mode::psp_sprite;
    options.quiet = true;
    for (const char* letter : c.letters) {
        const std::string word = letter;
        if (word == "-k") options.keep_going = true;
        if (word == "-h") options.output_form = OutputForm::source_hexadecimal;
        if (word == "--header") options.header = true;
        if (word == "--sheet") options.sheet.cell_width = options.sheet.cell_height = 8;
        if (word == "--skip-empty") options.sheet.skip_empty = true;
        if (word == "--output-dir") std::strcpy(options.output_dir, "gfx");
    }
    std::strcpy(options.input_name, c.input);
    return options;
}

// A whole batch in a tree of memory: its pictures are read, and its files
// written and its folders made, through the table the run is given, in
// the order the rows write them.
TEST(ConvertFiles, ABatchReachesItsFilesThroughTheTable) {
    const std::string cannot_create = std::to_string(exit_status(Status::cannot_create));
    const BatchCase cases[] = {
        {"one picture", {"a.bmp"}, {}, "a", Status::ok, {"a.psp"}, {}},
        // A file is told by its content, so a.png is a BMP too.
        {"two pictures of one output", {"a.bmp", "a.png"}, {"-k"}, "a.*", Status::cannot_create, {"a.psp"},
         {"a.png " + cannot_create + " " + std::to_string(static_cast<int>(Fact::output_clash))}},
        {"a sheet's frames", {"hero.bmp"}, {"--sheet"}, "hero", Status::ok, {"hero_00.psp", "hero_01.psp", "hero.psp.frames"}, {}},
        {"frames left out", {"hero.bmp"}, {"--sheet", "--skip-empty"}, "hero", Status::ok, {"hero_00.psp", "hero.psp.frames"}, {}},
        {"C source and its header", {"hero.bmp"}, {"-h", "--header"}, "hero", Status::ok, {"hero.h", "hero.c"}, {}},
        {"the output folder first", {"art/a.bmp", "art/b.bmp"}, {"--output-dir"}, "art/*", Status::ok,
         {"gfx", "gfx/a.psp", "gfx/b.psp"}, {}},
    };
    for (const BatchCase& c : cases) {
        for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
            SCOPED_TRACE(std::string(c.name) + (rule == NameRule::exact ? " (exact names)" : " (case-blind names)"));
            MemoryFiles tree(rule);
            for (const char* picture : c.pictures) tree.add_file(picture, sprite());
            std::vector<std::string> lines;
            const BatchReport report{&lines, keep_line};
            EXPECT_EQ(convert_files(options_of(c), &report, tree.files()), c.status);
            EXPECT_EQ(tree.made(), c.made);
            EXPECT_EQ(lines, c.lines);
        }
    }
}

// The system's reasons come from the table too: a file that cannot be
// created or written is told as the table says, and the rows after it are
// not written.
TEST(ConvertFiles, FailuresOfTheTableAreTheRunsFailures) {
    for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
        MemoryFiles tree(rule);
        tree.add_file("hero.bmp", sprite());
        tree.refuse_create("hero.h");
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        options.output_form = OutputForm::source_decimal;
        options.header = true;
        std::strcpy(options.input_name, "hero.bmp");
        std::vector<std::string> lines;
        const BatchReport report{&lines, keep_line};
        EXPECT_EQ(convert_files(options, &report, tree.files()), Status::cannot_create);
        EXPECT_TRUE(tree.made().empty());  // no C source without its header
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "hero.h " + std::to_string(exit_status(Status::cannot_create)) + " " +
                                std::to_string(static_cast<int>(Fact::create_failed)));

        MemoryFiles full(rule);
        full.add_file("hero.bmp", sprite());
        full.refuse_write("hero_01.psp");
        options.output_form = OutputForm::binary;
        options.header = false;
        options.sheet.cell_width = options.sheet.cell_height = 8;
        lines.clear();
        EXPECT_EQ(convert_files(options, &report, full.files()), Status::cannot_write);
        EXPECT_EQ(full.made(), std::vector<std::string>{"hero_00.psp"});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "hero_01.psp " + std::to_string(exit_status(Status::cannot_write)) + " " +
                                std::to_string(static_cast<int>(Fact::write_failed)));
    }
}

// An output name that ends in a separator, in a folder that is missing,
// offers --output-dir with that name, which makes the folder; the same
// failure of a file's name offers nothing.
TEST(ConvertFiles, AMissingFolderNamedByTheOutputOffersOutputDir) {
    struct Seen {
        Diagnosis diagnosis;
        int lines = 0;
    };
    const auto keep = [](void* context, const char*, Status, const Diagnosis& diagnosis) {
        auto* seen = static_cast<Seen*>(context);
        seen->diagnosis = diagnosis;
        ++seen->lines;
    };
    for (const char* output : {"outdir/", "outdir/hero.psp"}) {
        SCOPED_TRACE(output);
        MemoryFiles tree(NameRule::exact);
        tree.add_file("hero.bmp", sprite());
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        std::strcpy(options.input_name, "hero.bmp");
        std::strcpy(options.output_name, output);
        Seen seen;
        const BatchReport report{&seen, keep};
        EXPECT_EQ(convert_files(options, &report, tree.files()), Status::cannot_create);
        ASSERT_EQ(seen.lines, 1);
        EXPECT_EQ(seen.diagnosis.fact, Fact::create_failed);
        if (output[std::strlen(output) - 1] != '/') {
            EXPECT_EQ(seen.diagnosis.hint_count, 0);
            continue;
        }
        ASSERT_EQ(seen.diagnosis.hint_count, 1);
        EXPECT_EQ(seen.diagnosis.hints[0].kind, HintKind::output_dir);
        EXPECT_STREQ(seen.diagnosis.hints[0].option, "--output-dir");
        EXPECT_STREQ(seen.diagnosis.hints[0].value, "outdir/");
    }
}

}  // namespace
