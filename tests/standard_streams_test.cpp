// "-" for standard input and standard output, in pipes, against the real
// binary: the bytes through a pipe are the bytes of the file the same run
// writes, and a run that writes its data to standard output keeps every
// message off it. The same cases run on POSIX and under Wine.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/png_builder.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StandardStreams : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        lay_out(root_, {bmp_file("a.bmp", 16, 16), bmp_file("icon.bmp", 32, 32, 8), folder("sub.bmp")});
    }
    void TearDown() override { remove_temp_folder(root_); }

    // What a run writes to a file, for the same options.
    std::string file_output(std::vector<std::string> args, const std::string& written) {
        ProcessResult run = run_grix(root_, args);
        EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
        const std::string bytes = read_text(root_ / written);
        fs::remove(root_ / written);
        return bytes;
    }

    fs::path root_;
};

// Every mode and form: the bytes on standard output are the file's, no file
// is written, and standard error has the banner alone.
TEST_F(StandardStreams, AnOutputOfDashIsTheFilesBytesOnStandardOutput) {
    const struct {
        std::vector<std::string> options;
        const char* input;
        const char* file;  // what the run writes without "-"
    } cases[] = {
        {{"-1"}, "a.bmp", "a.pgd"},  {{"-2"}, "a.bmp", "a.pgd"},      {{"-m"}, "a.bmp", "a.pgd"},
        {{"-i"}, "icon.bmp", "icon.pid"}, {{"-s"}, "a.bmp", "a.psp"}, {{"-sd"}, "a.bmp", "a.c"},
        {{"-ih"}, "icon.bmp", "icon.c"}, {{"-sh", "--name=hero"}, "a.bmp", "a.c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[0] + " " + c.input);
        std::vector<std::string> to_file = c.options;
        to_file.push_back(c.input);
        const std::string expected = file_output(to_file, c.file);
        const auto before = snapshot(root_);
        std::vector<std::string> to_pipe = to_file;
        to_pipe.push_back("-");
        ProcessResult run = run_grix(root_, to_pipe);
        EXPECT_EQ(status_of(run), STATUS_OK);
        EXPECT_EQ(run.out, expected);  // no CR added to binary data, none to the C text's CR LF
        expect_stderr(run.err);
        expect_files(root_, before, {});
    }
    // The C text names the file the output would have been.
    ProcessResult run = run_grix(root_, {"-sh", "a.bmp", "-"});
    EXPECT_NE(run.out.find("[a.psp]\r\n"), std::string::npos);
    EXPECT_NE(run.out.find("const unsigned char a[] = {\r\n"), std::string::npos);
}

// A picture read from standard input converts as the same file does; its
// outputs are named by --name, or stdin.
TEST_F(StandardStreams, AnInputOfDashIsReadFromStandardInput) {
    const std::string picture = read_text(root_ / "a.bmp");
    const std::string sprite = file_output({"-s", "a.bmp"}, "a.psp");

    auto before = snapshot(root_);
    ProcessResult run = run_grix_with_input(root_, {"-s", "-"}, picture);
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_EQ(run.out, "");
    expect_stderr(run.err);
    expect_files(root_, before, {wrote("stdin.psp", kPspSize)});
    EXPECT_EQ(read_text(root_ / "stdin.psp"), sprite);

    before = snapshot(root_);
    run = run_grix_with_input(root_, {"-s", "--name=hero", "-"}, picture);
    EXPECT_EQ(status_of(run), STATUS_OK);
    expect_files(root_, before, {wrote("hero.psp", kPspSize)});

    // The C text and its header take the name too; stdin alone is a
    // reserved word, so its array is stdin_.
    before = snapshot(root_);
    run = run_grix_with_input(root_, {"-sh", "--header", "-"}, picture);
    EXPECT_EQ(status_of(run), STATUS_OK);
    expect_files(root_, before,
                 {wrote("stdin.c", -1, "[stdin.psp]\r\n"), wrote("stdin.h", -1, "#define STDIN_SIZE 96\r\n")});
    EXPECT_NE(read_text(root_ / "stdin.c").find("\r\n#include \"stdin.h\"\r\n\r\nconst unsigned char stdin_[] = {"),
              std::string::npos);
    EXPECT_NE(read_text(root_ / "stdin.h").find("extern const unsigned char stdin_[STDIN_SIZE];"), std::string::npos);

    // In and out at once, and an output name beside it.
    run = run_grix_with_input(root_, {"-s", "-", "-"}, picture);
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_EQ(run.out, sprite);
    before = snapshot(root_);
    run = run_grix_with_input(root_, {"-s", "-", "out"}, picture);
    EXPECT_EQ(status_of(run), STATUS_OK);
    expect_files(root_, before, {wrote("out.psp", kPspSize)});
}

// Pictures are told by their bytes: a PNG comes through a pipe as well, and
// one larger than the first read keeps every byte.
TEST_F(StandardStreams, PNGAndLargePicturesThroughAPipe) {
    TestPng png;
    png.width = 64;
    png.height = 8;
    png.colour_type = 3;
    png.bit_depth = 2;
    png.palette = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
    png.samples.resize(64 * 8);
    for (std::size_t i = 0; i < png.samples.size(); ++i) png.samples[i] = static_cast<std::uint16_t>(i % 4);
    lay_out(root_, {bytes_file("p.png", text_of(make_png(png)))});
    ProcessResult run = run_grix_with_input(root_, {"-2", "-", "-"}, read_text(root_ / "p.png"));
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    EXPECT_EQ(run.out, file_output({"-2", "p.png"}, "p.pgd"));

    // 512 x 512 at 8 bits: 262,198 bytes, four times the first read.
    lay_out(root_, {bmp_file("big.bmp", 512, 512, 8)});
    const std::string big = read_text(root_ / "big.bmp");
    ASSERT_GT(big.size(), 256u * 1024);
    run = run_grix_with_input(root_, {"-2", "-", "-"}, big);
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    EXPECT_EQ(run.out, file_output({"-2", "big.bmp"}, "big.pgd"));
}

// A piped picture that fails, and the messages of a run whose output is "-",
// are golden-case folders (tests/cases/stdin_*, stdout_data_*).

}  // namespace
