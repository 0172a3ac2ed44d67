/*
 * Drives write_output on real files in a scratch directory and judges it by what is on disk
 * afterwards: which names exist and which bytes they hold. The images come from image_of, and the
 * output path always carries the mode's .psp, from which the writers derive the .c and .h names.
 * Steps that share a directory clear the files of the step before, because the checks of absence
 * depend on it.
 */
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
    // 0x5A is "Z" in ASCII, so the binary file has to start with 24 of them. For a C source the
    // opening slashes are enough here.
    const Case cases[] = {
        {OutputForm::binary, "a.psp", std::string(24, 'Z')},
        {OutputForm::source_decimal, "a.c", "//"},
        {OutputForm::source_hexadecimal, "a.c", "//"},
    };
    for (const Case& c : cases) {
        // Both source forms write a.c, so a file left by the decimal case could hide a hexadecimal
        // case that wrote nothing.
        std::filesystem::remove(dir.path / "a.psp");
        std::filesystem::remove(dir.path / "a.c");
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        options.output_form = c.form;
        const OutputWriter* writer = output_writer(c.form);
        ASSERT_NE(writer, nullptr);
        char path[NAME_FIELD];
        ASSERT_TRUE(writer->file_path(psp.c_str(), path));
        EXPECT_EQ(std::string(path), dir.file(c.file));
        EXPECT_EQ(write_output(psp.c_str(), image_of(sprite), options), STATUS_OK);
        const Bytes written = read_file(dir.file(c.file));
        EXPECT_EQ(std::string(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(c.starts.size())),
                  c.starts);
        EXPECT_EQ(std::filesystem::exists(dir.path / (c.form == OutputForm::binary ? "a.c" : "a.psp")), false);
    }
    ConvertOptions unknown{};
    // 7 is no form: the lookup gives null, and write_output must answer with a status instead of
    // following that pointer.
    unknown.output_form = static_cast<OutputForm>(7);
    EXPECT_EQ(output_writer(unknown.output_form), nullptr);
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

}  // namespace
