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
// the order they take their places (a header after its C source).
TEST(ConvertFiles, ABatchReachesItsFilesThroughTheTable) {
    const std::string cannot_create = std::to_string(exit_status(Status::cannot_create));
    const BatchCase cases[] = {
        {"one picture", {"a.bmp"}, {}, "a", Status::ok, {"a.psp"}, {}},
        // A file is told by its content, so a.png is a BMP too.
        {"two pictures of one output", {"a.bmp", "a.png"}, {"-k"}, "a.*", Status::cannot_create, {"a.psp"},
         {"a.png " + cannot_create + " " + std::to_string(static_cast<int>(Fact::output_clash))}},
        {"a sheet's frames", {"hero.bmp"}, {"--sheet"}, "hero", Status::ok, {"hero_00.psp", "hero_01.psp", "hero.psp.frames"}, {}},
        {"frames left out", {"hero.bmp"}, {"--sheet", "--skip-empty"}, "hero", Status::ok, {"hero_00.psp", "hero.psp.frames"}, {}},
        {"C source and its header", {"hero.bmp"}, {"-h", "--header"}, "hero", Status::ok, {"hero.c", "hero.h"}, {}},
        {"the output folder first", {"art/a.bmp", "art/b.bmp"}, {"--output-dir"}, "art/*", Status::ok,
         {"gfx", "gfx/a.psp", "gfx/b.psp"}, {}},
        // Every file of an input is planned: a frame or a header that is an
        // input refuses its input before anything of it is written, and -k
        // goes on with the next.
        {"a frame that is another input", {"d.bmp", "d_00.psp"}, {"--sheet", "-k"}, "d*.*", Status::cannot_create,
         {"d_00_00.psp", "d_00_01.psp", "d_00.psp.frames"},
         {"d.bmp " + cannot_create + " " + std::to_string(static_cast<int>(Fact::output_is_input))}},
        {"a header that is another input", {"e.bmp", "e.h"}, {"-h", "--header", "-k"}, "e.*", Status::cannot_create,
         {},
         {"e.bmp " + cannot_create + " " + std::to_string(static_cast<int>(Fact::output_is_input)),
          "e.h " + cannot_create + " " + std::to_string(static_cast<int>(Fact::output_is_its_input))}},
        {"a sheet's own name", {"b.psp"}, {"--sheet"}, "b.psp", Status::ok, {"b_00.psp", "b_01.psp", "b.psp.frames"}, {}},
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

// A table whose picture grows by two cells once the plan has read its
// header, as when another program writes it meanwhile.
struct Changing {
    FileSystem inner;
    MemoryFiles* tree;
    std::vector<std::uint8_t> later;
    int closes = 0;
};

Changing& changing(void* context) { return *static_cast<Changing*>(context); }

FileSystem changing_table(Changing* state) {
    FileSystem table = state->inner;
    table.context = state;
    table.kind = [](void* context, const char* path, PathKind* kind) {
        return changing(context).inner.kind(changing(context).inner.context, path, kind);
    };
    table.identity = [](void* context, const char* path, FileIdentity* identity) {
        return changing(context).inner.identity(changing(context).inner.context, path, identity);
    };
    table.search = [](void* context, const char* pattern, FoundName found, void* found_context) {
        return changing(context).inner.search(changing(context).inner.context, pattern, found, found_context);
    };
    table.open_read = [](void* context, const char* path, FileHandle* file, std::uint64_t* length) {
        return changing(context).inner.open_read(changing(context).inner.context, path, file, length);
    };
    table.read_at = [](void* context, FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
        return changing(context).inner.read_at(changing(context).inner.context, file, offset, bytes, count);
    };
    table.close = [](void* context, FileHandle file) {
        Changing& held = changing(context);
        held.inner.close(held.inner.context, file);
        if (++held.closes == 1) held.tree->add_file("hero.bmp", held.later);
    };
    table.replace = [](void* context, const char* path, FileContent content, void* content_context) {
        return changing(context).inner.replace(changing(context).inner.context, path, content, content_context);
    };
    table.make_folder = [](void* context, const char* path) {
        return changing(context).inner.make_folder(changing(context).inner.context, path);
    };
    table.set_begin = [](void* context) { return changing(context).inner.set_begin(changing(context).inner.context); };
    table.set_replace = [](void* context, void* set, const char* path, FileContent content, void* content_context,
                           bool last) {
        return changing(context).inner.set_replace(changing(context).inner.context, set, path, content, content_context,
                                                   last);
    };
    table.set_commit = [](void* context, void* set, char failed_path[NAME_FIELD]) {
        return changing(context).inner.set_commit(changing(context).inner.context, set, failed_path);
    };
    table.set_end = [](void* context, void* set) { changing(context).inner.set_end(changing(context).inner.context, set); };
    table.remove = [](void* context, const char* path, const FileIdentity* identity) {
        return changing(context).inner.remove(changing(context).inner.context, path, identity);
    };
    table.last_error = [](void* context) { return changing(context).inner.last_error(changing(context).inner.context); };
    return table;
}

// The frames are checked by the grid the plan read: a picture that gains
// cells after it has frames no check has seen (here hero_02.psp, a link to
// the picture itself), and is refused before any frame is written.
TEST(ConvertFiles, APictureThatChangesAfterThePlanIsRefused) {
    TestBmp wider;
    wider.width = 32;
    wider.height = 8;
    wider.bit_count = 4;
    wider.indices.assign(32 * 8, 1);
    MemoryFiles tree(NameRule::exact);
    tree.add_file("hero.bmp", sprite());
    tree.add_link("hero_02.psp", "hero.bmp");
    Changing c{tree.files(), &tree, make_bmp(wider)};
    const FileSystem table = changing_table(&c);
    ConvertOptions options{};
    options.mode = Mode::psp_sprite;
    options.quiet = true;
    options.sheet.cell_width = options.sheet.cell_height = 8;
    std::strcpy(options.input_name, "hero.bmp");
    std::vector<std::string> lines;
    const BatchReport report{&lines, keep_line};
    EXPECT_EQ(convert_files(options, &report, table), Status::cannot_create);
    EXPECT_TRUE(tree.made().empty());
    EXPECT_EQ(tree.bytes("hero.bmp"), std::string(c.later.begin(), c.later.end()));
    EXPECT_EQ(lines, std::vector<std::string>{"hero.bmp " + std::to_string(exit_status(Status::cannot_create)) + " " +
                                              std::to_string(static_cast<int>(Fact::input_changed_since_plan))});
}

// A C source and its header are one set: when the .c cannot be written,
// the new .h, whole already, takes no place beside the old .c.
TEST(ConvertFiles, AHeaderTakesNoPlaceWithoutItsCSource) {
    for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
        MemoryFiles tree(rule);
        tree.add_file("hero.bmp", sprite());
        tree.add_file("hero.c", "old c");
        tree.add_file("hero.h", "old h");
        tree.refuse_write("hero.c");
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        options.output_form = OutputForm::source_decimal;
        options.header = true;
        std::strcpy(options.input_name, "hero.bmp");
        std::vector<std::string> lines;
        const BatchReport report{&lines, keep_line};
        EXPECT_EQ(convert_files(options, &report, tree.files()), Status::cannot_write);
        EXPECT_TRUE(tree.made().empty());
        EXPECT_EQ(tree.bytes("hero.h"), "old h");
        EXPECT_EQ(tree.bytes("hero.c"), "old c");
        EXPECT_EQ(lines, std::vector<std::string>{"hero.c " + std::to_string(exit_status(Status::cannot_write)) + " " +
                                                  std::to_string(static_cast<int>(Fact::write_failed))});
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
        // A sheet's frames are one set: none takes its place without the others.
        EXPECT_TRUE(full.made().empty());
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
