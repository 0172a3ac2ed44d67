// Sprite sheets through the real program: the names of the frames' files,
// --skip-empty keeping the others' numbers, one C file of all frames that
// compiles, and the lines that name a cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/status.h"
#include "support/bmp_builder.h"
#include "support/grix_e2e.h"

namespace {

namespace fs = std::filesystem;

// A sheet of cells of 8 x 8 at 4 bits, all grey but the cells listed, which
// are all index 7 (transparent), and those that hold one index-7 pixel.
Entry sheet_file(const std::string& path, int columns, int rows, std::vector<int> transparent = {},
                 std::vector<int> one_high = {}) {
    Entry entry = bmp_file(path, columns * 8, rows * 8, 4);
    for (int cell : transparent) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The position is row times sheet width plus column. Cell 4 of a sheet 3 cells
                // wide lies in cell row 1 and column 1, so its first pixel is 8 * 24 + 8 = 200.
                entry.picture.indices[static_cast<std::size_t>(((cell / columns) * 8 + y) * columns * 8 +
                                                               (cell % columns) * 8 + x)] = 7;
            }
        }
    }
    for (int cell : one_high) {
        // The pixel is at x 5, y 2 within the cell. Cell 6 of a sheet 4 cells wide gives (8 + 2) *
        // 32 + 16 + 5 = 341. The other 63 pixels stay grey, so --skip-empty must keep such a cell.
        entry.picture.indices[static_cast<std::size_t>(((cell / columns) * 8 + 2) * columns * 8 + (cell % columns) * 8 +
                                                       5)] = 7;
    }
    return entry;
}

// Gives each test its own folder, where grix runs and leaves its outputs. A test that runs grix
// more than once must itself keep the outputs apart, by removing files, taking a new snapshot or
// using other names.
class Sheets : public ::testing::Test {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    fs::path root_;
};

TEST_F(Sheets, EachFrameIsAFileNumberedByItsPlace) {
    lay_out(root_, {sheet_file("hero.bmp", 3, 1, {1})});
    auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, {"-s", "--sheet=8x8", "hero.bmp"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    expect_files(root_, before, {wrote("hero_00.psp", 24), wrote("hero_01.psp", 24), wrote("hero_02.psp", 24),
                                 wrote("hero.psp.frames", 143)});
    // --skip-empty: the empty cell has no file, the others keep their numbers.
    fs::remove(root_ / "hero_00.psp");
    fs::remove(root_ / "hero_01.psp");
    fs::remove(root_ / "hero_02.psp");
    before = snapshot(root_);
    run = run_grix(root_, {"-s", "--sheet", "8x8", "--skip-empty", "hero.bmp"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    expect_files(root_, before, {wrote("hero_00.psp", 24), wrote("hero_02.psp", 24), wrote("hero.psp.frames", 114)});
}

// The note of a replaced extension names a frame that was written: the
// first kept, not cell 0 when --skip-empty left it out; none when no frame is.
TEST_F(Sheets, AReplacedExtensionNamesTheFirstFrameWritten) {
    lay_out(root_, {sheet_file("hero.bmp", 3, 1, {0}), sheet_file("void.bmp", 2, 1, {0, 1})});
    ProcessResult run = run_grix(root_, {"-s", "--sheet=8x8", "--skip-empty", "hero.bmp", "out.bin"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    expect_stderr(run.err,
                  "hero.bmp: warning: written as out_01.psp, not out.bin: the output always takes the extension of "
                  "what it holds\n");
    EXPECT_FALSE(fs::exists(root_ / "out_00.psp"));
    run = run_grix(root_, {"-s", "--sheet=8x8", "--skip-empty", "void.bmp", "none.bin"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    EXPECT_EQ(run.err.find("written as"), std::string::npos) << run.err;
}

TEST_F(Sheets, ANumberHasTheDigitsTheLastOneNeeds) {
    lay_out(root_, {sheet_file("strip.bmp", 101, 1), sheet_file("out/keep.txt", 1, 1)});
    ProcessResult run = run_grix(root_, {"-1", "--sheet=8x8", "strip.bmp", "out/run"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    EXPECT_TRUE(fs::exists(root_ / "out" / "run_000.pgd"));
    EXPECT_TRUE(fs::exists(root_ / "out" / "run_100.pgd"));
    EXPECT_FALSE(fs::exists(root_ / "out" / "run_101.pgd"));
    EXPECT_EQ(fs::file_size(root_ / "out" / "run_042.pgd"), 20u + 8u);
}

TEST_F(Sheets, AWarningNamesItsCell) {
    lay_out(root_, {sheet_file("hero.bmp", 4, 2, {}, {6})});
    ProcessResult run = run_grix(root_, {"-2", "--sheet=8x8", "hero.bmp"});
    EXPECT_EQ(status_of(run), STATUS_OK);
    expect_stderr(run.err,
                  "hero.bmp: cell 6 (x 16, y 8): warning: 1 pixel of index 4 or more (the first at x 5, y 2); "
                  "2-bit .pgd has no transparency, so they become white\n");
}

// What the command line refuses of a sheet is golden-case folders
// (tests/cases/sheet_refused_*).

// One C file holds every frame kept, in place order, and the table of their
// places; a program compiled with it finds the bytes of the frames' files.
TEST_F(Sheets, TheCSourceOfASheetCompilesAndHoldsItsFrames) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    lay_out(root_, {sheet_file("hero.bmp", 3, 2, {1, 4}, {3})});
    ProcessResult run = run_grix(root_, {"-s", "--sheet=8x8", "--skip-empty", "hero.bmp"});
    ASSERT_EQ(status_of(run), STATUS_OK);
    run = run_grix(root_, {"-s", "-h", "--sheet=8x8", "--skip-empty", "hero.bmp"});
    ASSERT_EQ(status_of(run), STATUS_OK);
    std::ofstream(root_ / "check.c") << "#include <stdio.h>\n"
                                        "extern const unsigned char hero[4][24];\n"
                                        "extern const unsigned short hero_cells[4];\n"
                                        "int main(void) {\n"
                                        "    unsigned i, k;\n"
                                        "    for (i = 0; i < 4; ++i) {\n"
                                        "        char name[32];\n"
                                        "        unsigned char bytes[25];\n"
                                        "        FILE* f;\n"
                                        "        sprintf(name, \"hero_%02u.psp\", hero_cells[i]);\n"
                                        "        f = fopen(name, \"rb\");\n"
                                        "        if (f == NULL || fread(bytes, 1, 25, f) != 24) return 1;\n"
                                        "        fclose(f);\n"
                                        "        for (k = 0; k < 24; ++k) if (bytes[k] != hero[i][k]) return 2;\n"
                                        "    }\n"
                                        "    return hero_cells[0] == 0 && hero_cells[1] == 2 && hero_cells[2] == 3 && "
                                        "hero_cells[3] == 5 ? 0 : 3;\n"
                                        "}\n";
    const std::string in = "cd '" + root_.string() + "' && ";
    ASSERT_EQ(std::system((in + "cc -std=c99 -pedantic -Wall -Wextra -Werror -c hero.c -o hero.o").c_str()), 0);
    ASSERT_EQ(std::system((in + "cc -std=c99 -pedantic -Wall -Wextra -Werror check.c hero.o -o check").c_str()), 0);
    EXPECT_EQ(std::system((in + "./check").c_str()), 0);
}

// With --header the sheet's header gives the frames' count, sides and size
// as the array's own, and its C source, which includes it, compiles against
// a program that checks them.
TEST_F(Sheets, TheHeaderOfASheetDeclaresItsFrames) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    lay_out(root_, {sheet_file("art.bmp", 3, 2, {1, 4}, {3})});
    ProcessResult run = run_grix(root_, {"-s", "-d", "--sheet=8x8", "--skip-empty", "--header", "--name=hero",
                                         "art.bmp"});
    ASSERT_EQ(status_of(run), STATUS_OK) << run.err;
    std::ofstream(root_ / "check.c") << "#include \"art.h\"\n"
                                        "_Static_assert(HERO_FRAME_COUNT == 4 && HERO_FRAME_SIZE == 24, \"frames\");\n"
                                        "_Static_assert(HERO_FRAME_WIDTH == 8 && HERO_FRAME_HEIGHT == 8, \"a frame\");\n"
                                        "_Static_assert(HERO_WIDTH == 24 && HERO_HEIGHT == 16, \"the sheet\");\n"
                                        "_Static_assert(sizeof hero == HERO_SIZE, \"the array\");\n"
                                        "int main(void) { return hero_cells[0] == 0 && hero_cells[3] == 5 ? 0 : 1; }\n";
    const std::string in = "cd '" + root_.string() + "' && ";
    ASSERT_EQ(std::system((in + "cc -std=c11 -pedantic -Wall -Wextra -Werror -c art.c -o art.o").c_str()), 0);
    ASSERT_EQ(std::system((in + "cc -std=c11 -pedantic -Wall -Wextra -Werror check.c art.o -o check").c_str()), 0);
    EXPECT_EQ(std::system((in + "./check").c_str()), 0);
    EXPECT_EQ(std::system((in + "c++ -std=c++17 -Wall -Wextra -Werror -x c++ -c art.c -o art_cxx.o").c_str()), 0);
    if (!have_tool("clang") || !have_tool("clang++")) {
        std::printf("clang is not installed: the -Weverything builds are left out\n");
        return;
    }
    EXPECT_EQ(std::system((in + "clang -std=c99 -Weverything -Werror -c art.c -o /dev/null").c_str()), 0);
    EXPECT_EQ(std::system((in + "clang++ -std=c++17 -Weverything -Werror -Wno-c++98-compat -x c++ -c art.c "
                                "-o /dev/null").c_str()),
              0);
}

// A sheet's header says its grid, every cell counted whether --skip-empty
// kept it or not, and how high a sprite frame's tiles run: here cells of
// 8 x 12 in a grid of 3 x 2, the top three empty.
TEST_F(Sheets, TheHeaderOfASheetStatesItsGridAndPaddedFrames) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    lay_out(root_, {sheet_file("tall.bmp", 3, 3, {0, 1, 2, 3, 4, 5})});
    ProcessResult run = run_grix(root_, {"-s", "-d", "--sheet=8x12", "--skip-empty", "--header", "tall.bmp"});
    ASSERT_EQ(status_of(run), STATUS_OK) << run.err;
    run = run_grix(root_, {"-2", "-d", "--sheet=8x12", "--header", "--name=flat", "tall.bmp", "flat"});
    ASSERT_EQ(status_of(run), STATUS_OK) << run.err;
    std::ofstream(root_ / "check.c")
        << "#include \"tall.h\"\n"
           "#include \"flat.h\"\n"
           "_Static_assert(TALL_COLUMNS == 3 && TALL_ROWS == 2 && TALL_FRAME_COUNT == 3, \"the grid, not the kept\");\n"
           "_Static_assert(TALL_FRAME_HEIGHT == 12 && TALL_FRAME_PADDED_HEIGHT == 16, \"a frame's tiles\");\n"
           "_Static_assert(TALL_FRAME_SIZE == 48 && sizeof tall[0] == TALL_FRAME_SIZE, \"a frame's bytes\");\n"
           "_Static_assert(FLAT_COLUMNS == 3 && FLAT_ROWS == 2 && FLAT_FRAME_COUNT == 6, \"every mode's grid\");\n"
           "#if defined FLAT_FRAME_PADDED_HEIGHT || defined FLAT_PADDED_HEIGHT || defined TALL_PADDED_HEIGHT\n"
           "#error only a sprite frame is padded\n"
           "#endif\n"
           "int main(void) { return 0; }\n";
    const std::string in = "cd '" + root_.string() + "' && ";
    EXPECT_EQ(std::system((in + "cc -std=c11 -pedantic -Wall -Wextra -Werror -fsyntax-only check.c").c_str()), 0);
}

// A sheet's binary frames on standard output: the files they would have
// been, kept ones alone, one after the other.
TEST_F(Sheets, FramesOnStandardOutputFollowEachOther) {
    lay_out(root_, {sheet_file("hero.bmp", 3, 2, {1, 4})});
    ASSERT_EQ(status_of(run_grix(root_, {"-s", "--sheet=8x8", "--skip-empty", "hero.bmp"})), STATUS_OK);
    std::string frames;
    for (const char* name : {"hero_00.psp", "hero_02.psp", "hero_03.psp", "hero_05.psp"}) {
        std::ifstream in(root_ / name, std::ios::binary);
        frames.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(frames.size(), 4u * 24u);
    const ProcessResult run = run_grix(root_, {"-s", "--sheet=8x8", "--skip-empty", "hero.bmp", "-"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    EXPECT_EQ(run.out, frames);
}

}  // namespace
