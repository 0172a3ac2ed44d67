#include "output/output_writers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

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
    unknown.output_form = static_cast<OutputForm>(7);
    EXPECT_EQ(output_writer(unknown.output_form), nullptr);
    EXPECT_EQ(write_output(psp.c_str(), image_of(sprite), unknown), STATUS_BAD_OPTION);
}

}  // namespace
