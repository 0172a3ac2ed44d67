#include "output/output_writers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The header's width, height and size are checked against this plan: 8, 8 and the length of the
// vector. A failed copy is only an EXPECT, since gtest's ASSERT cannot be used in a function that
// returns a value.
ConvertedImage image_of(const Bytes& bytes) {
    ConvertedImage image;
    EXPECT_EQ(buffer_copy(bytes, &image.bytes), STATUS_OK);
    image.plan = ModePlan{Mode::psp_sprite, 8, 8, bytes.size()};
    return image;
}

// Each form writes one file, and the batch names that file when it fails.
TEST(OutputWriters, EachFormWritesItsOwnFile) {
    ScratchDir dir;
    const std::string psp = dir.file("a.psp");
    const Bytes sprite(24, 0x5A);
    struct Case {
        OutputForm form;
        const char* file;  // what the form writes
        std::string starts;
    };
    const Case cases[] = {
        {OutputForm::binary, "a.psp", std::string(24, 'Z')},
        {OutputForm::source_decimal, "a.c", "//"},
        {OutputForm::source_hexadecimal, "a.c", "//"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.path / "a.psp");
        std::filesystem::remove(dir.path / "a.c");
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        options.output_form = c.form;
        const OutputRow* row = output_row(options);
        ASSERT_NE(row, nullptr);
        char path[NAME_FIELD];
        ASSERT_TRUE(row->named_path(psp.c_str(), path));
        EXPECT_EQ(std::string(path), dir.file(c.file));
        EXPECT_EQ(write_output(psp.c_str(), image_of(sprite), options), STATUS_OK);
        const Bytes written = read_file(dir.file(c.file));
        EXPECT_EQ(std::string(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(c.starts.size())),
                  c.starts);
        EXPECT_EQ(std::filesystem::exists(dir.path / (c.form == OutputForm::binary ? "a.c" : "a.psp")), false);
    }
    ConvertOptions unknown{};
    unknown.output_form = static_cast<OutputForm>(7);
    EXPECT_EQ(output_row(unknown), nullptr);
    EXPECT_EQ(write_output(psp.c_str(), image_of(sprite), unknown), STATUS_BAD_OPTION);
}

// With --header the header comes first, named like the .c file; the C text
// includes it and takes --name. A header that cannot be written leaves no
// C source, and the failure names the header.
TEST(OutputWriters, CSourceWithItsHeader) {
    ScratchDir dir;
    const std::string psp = dir.file("a.psp");
    ConvertOptions options{};
    options.mode = Mode::psp_sprite;
    options.output_form = OutputForm::source_hexadecimal;
    options.header = true;
    // A name unlike the file's stem shows where each name comes from: the macros and the array say
    // hero, the include says a.h.
    std::strcpy(options.array_name, "hero");
    char failed[NAME_FIELD] = {};
    ASSERT_EQ(write_output(psp.c_str(), image_of(Bytes(24, 1)), options, nullptr, failed), STATUS_OK);
    const Bytes header = read_file(dir.file("a.h"));
    const std::string header_text(header.begin(), header.end());
    EXPECT_NE(header_text.find("#define HERO_WIDTH 8\r\n#define HERO_HEIGHT 8\r\n#define HERO_SIZE 24\r\n"),
              std::string::npos)
        << header_text;
    EXPECT_NE(header_text.find("extern const unsigned char hero[HERO_SIZE];"), std::string::npos);
    const Bytes source = read_file(dir.file("a.c"));
    const std::string source_text(source.begin(), source.end());
    EXPECT_NE(source_text.find("byte]\r\n\r\n#include \"a.h\"\r\n\r\nconst unsigned char hero[] = {\r\n"),
              std::string::npos)
        << source_text;

    // A directory in the header's place makes its creation fail. The old a.c has to go too, or the
    // last check would find it.
    std::filesystem::remove(dir.path / "a.c");
    std::filesystem::remove(dir.path / "a.h");
    std::filesystem::create_directory(dir.path / "a.h");
    Diagnosis diagnosis;
    EXPECT_EQ(write_output(psp.c_str(), image_of(Bytes(24, 1)), options, &diagnosis, failed), STATUS_CANNOT_CREATE);
    EXPECT_EQ(std::string(failed), dir.file("a.h"));
    EXPECT_EQ(diagnosis.fact, Fact::create_failed);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "a.c"));

    // A C source that cannot be written is the one named.
    std::filesystem::remove(dir.path / "a.h");
    // Now the header can be written and the source cannot. failed still holds a.h from the step
    // before, so it must be overwritten.
    std::filesystem::create_directory(dir.path / "a.c");
    EXPECT_EQ(write_output(psp.c_str(), image_of(Bytes(24, 1)), options, &diagnosis, failed), STATUS_CANNOT_CREATE);
    EXPECT_EQ(std::string(failed), dir.file("a.c"));
}

// A header whose name cannot stand in an #include is written all the same;
// its C source goes without the include.
TEST(OutputWriters, AHeaderNameThatCannotBeIncluded) {
    ScratchDir dir;
    const std::string psp = dir.file("it's.psp");
    ConvertOptions options{};
    options.mode = Mode::psp_sprite;
    options.output_form = OutputForm::source_decimal;
    options.header = true;
    ASSERT_EQ(write_output(psp.c_str(), image_of(Bytes(24, 1)), options), STATUS_OK);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "it's.h"));
    const Bytes source = read_file(dir.file("it's.c"));
    const std::string text(source.begin(), source.end());
    // The apostrophe cannot stand in an identifier either, so the array is named it_s.
    EXPECT_EQ(text.find("#include"), std::string::npos);
    EXPECT_NE(text.find("const unsigned char it_s[] = {"), std::string::npos);
}

// The rows a run writes, in their order, and the path each is known by
// before the picture is read: what the plan, the checks and the lines ask.
TEST(OutputRows, EachRunWritesTheFilesOfItsRows) {
    struct Case {
        OutputForm form;
        bool sheet;
        bool header;
        std::vector<std::string> rows;  // "part path", in the order written
        OutputPart told;                // the file a person is told of
    };
    const Case cases[] = {
        {OutputForm::binary, false, false, {"binary art/hero.psp"}, OutputPart::binary},
        {OutputForm::binary, true, false, {"frames art/hero.psp"}, OutputPart::frames},
        {OutputForm::source_decimal, false, false, {"source art/hero.c"}, OutputPart::source},
        {OutputForm::source_hexadecimal, false, true, {"header art/hero.h", "source art/hero.c"}, OutputPart::source},
        {OutputForm::source_hexadecimal, true, true, {"header art/hero.h", "source art/hero.c"}, OutputPart::source},
    };
    const char* parts[] = {"binary", "frames", "header", "source"};
    for (const Case& c : cases) {
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        options.output_form = c.form;
        options.header = c.header;
        if (c.sheet) options.sheet.cell_width = options.sheet.cell_height = 8;
        std::vector<std::string> rows;
        for (const OutputRow& row : output_rows()) {
            if (!row.writes(options)) continue;
            char path[NAME_FIELD];
            ASSERT_TRUE(row.named_path("art/hero.psp", path));
            rows.push_back(std::string(parts[static_cast<int>(row.part)]) + " " + path);
        }
        EXPECT_EQ(rows, c.rows);
        ASSERT_NE(output_row(options), nullptr);
        EXPECT_EQ(output_row(options)->part, c.told);
    }
    // What each row is: the checks of options, the warnings and the lines
    // go by these.
    EXPECT_FALSE(output_row_of(OutputPart::binary).traits.text);
    EXPECT_TRUE(output_row_of(OutputPart::frames).traits.per_frame);
    EXPECT_FALSE(output_row_of(OutputPart::frames).traits.text);
    EXPECT_TRUE(output_row_of(OutputPart::source).traits.text);
    EXPECT_TRUE(output_row_of(OutputPart::source).traits.pairs);
    EXPECT_FALSE(output_row_of(OutputPart::binary).traits.pairs);
    EXPECT_TRUE(output_row_of(OutputPart::header).traits.companion);
    for (const OutputRow& row : output_rows()) EXPECT_EQ(&output_row_of(row.part), &row);
}

// A sheet's frames: each by its number, in as many digits as the last one
// needs, and a name matched back to its number only when it is the same
// path but for "_" and the number.
TEST(OutputRows, FramesByTheirNumbers) {
    const OutputRow& frames = output_row_of(OutputPart::frames);
    struct Named {
        std::uint32_t frame;
        std::uint32_t count;
        const char* path;
    };
    const Named named[] = {
        {3, 12, "art/hero_03.psp"}, {0, 1, "art/hero_00.psp"}, {7, 101, "art/hero_007.psp"},
        {65535, 65536, "art/hero_65535.psp"},
    };
    for (const Named& n : named) {
        char path[NAME_FIELD];
        ASSERT_TRUE(row_file_path(frames, "art/hero.psp", n.frame, n.count, path));
        EXPECT_STREQ(path, n.path);
        std::uint32_t number = 0;
        EXPECT_TRUE(frame_of_named_path(frames, "art/hero.psp", path, &number)) << path;
        EXPECT_EQ(number, n.frame) << path;
    }
    // A row of one file names it whatever the frame.
    char one[NAME_FIELD];
    ASSERT_TRUE(row_file_path(output_row_of(OutputPart::source), "art/hero.psp", 3, 12, one));
    EXPECT_STREQ(one, "art/hero.c");

    for (const char* other : {"art/hero_7.psp", "art/hero_07.pgd", "art/hero2_07.psp", "hero_07.psp", "art/hero.psp",
                              "art/hero_123456.psp", "art/hero_65536.psp"}) {
        std::uint32_t number = 0;
        EXPECT_FALSE(frame_of_named_path(frames, "art/hero.psp", other, &number)) << other;
    }
    std::uint32_t number = 0;
    EXPECT_FALSE(frame_of_named_path(output_row_of(OutputPart::binary), "art/hero.psp", "art/hero_07.psp", &number));
}

}  // namespace
