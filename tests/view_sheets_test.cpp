// grix-view showing the frames of a sheet as a user runs it: the frames grix
// cut, given as names, as a pattern or as the C file; the line under the
// drawing; and the PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A sheet of 8 x 8 cells, `columns` across and one down, each cell of one
// grey (its number mod 4), but the cells listed, which are transparent.
TestBmp sheet_of(int columns, std::vector<int> transparent = {}) {
    TestBmp bmp;
    bmp.bit_count = 4;
    bmp.width = 8 * columns;
    bmp.height = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const int cell = x / 8;
            const bool clear = std::find(transparent.begin(), transparent.end(), cell) != transparent.end();
            bmp.indices.push_back(static_cast<std::uint8_t>(clear ? 7 : cell % 4));
        }
    }
    return bmp;
}

class ViewSheets : public ::testing::Test {
protected:
    void cut(const TestBmp& bmp, const std::vector<std::string>& options, const std::string& name = "hero.bmp") {
        ASSERT_TRUE(write_file(scratch_.file(name), make_bmp(bmp)));
        std::vector<std::string> args = options;
        args.insert(args.begin(), "-q");
        args.push_back(name);
        ProcessResult r = run_grix(scratch_.path, args);
        ASSERT_EQ(status_of(r), Status::ok) << r.out << r.err;
    }

    ProcessResult view(const std::vector<std::string>& args) {
        ProcessResult r = run_process(GRIX_VIEW_BINARY, args, scratch_.path.string(), {{"LC_ALL", "C"}});
        EXPECT_TRUE(r.started);
        return r;
    }

    ScratchDir scratch_;
};

// The last line of a drawing in a pipe.
std::string last_line(const std::string& drawing) {
    const std::size_t end = drawing.size() - 1;
    return drawing.substr(drawing.rfind('\n', end - 1) + 1);
}

TEST_F(ViewSheets, TheLineUnderTheDrawingTellsTheSheet) {
    cut(sheet_of(4, {1}), {"-s", "--sheet=8x8", "--skip-empty"});
    cut(sheet_of(4, {1}), {"-s", "-d", "--sheet=8x8", "--skip-empty"});
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {{"-w", "8", "hero_00.psp", "hero_02.psp", "hero_03.psp"},
         ".psp sprite, 32 \xc3\x97 8 pixels, 64 transparent; 3 frames of 8 \xc3\x97 8 in 4 cells, 4 to a row\n"},
        {{"-w", "8", "--columns=2", "hero_*.psp"},
         ".psp sprite, 16 \xc3\x97 16 pixels, 64 transparent; 3 frames of 8 \xc3\x97 8 in 4 cells, 2 to a row\n"},
        {{"-w", "8", "--columns=2", "--spacing=1", "--margin=2", "hero.c"},
         "C source of a .psp sprite, 21 \xc3\x97 21 pixels, 249 transparent; 3 frames of 8 \xc3\x97 8 in 4 cells, "
         "2 to a row\n"},
        // One frame alone is shown as it is.
        {{"-w", "8", "hero_02.psp"}, ".psp sprite, 8 \xc3\x97 8 pixels, 0 transparent\n"},
        // Frames that are not named as one sheet's fill the cells in order.
        {{"-w", "8", "hero_03.psp", "other_00.psp"},
         ".psp sprite, 16 \xc3\x97 8 pixels, 0 transparent; 2 frames of 8 \xc3\x97 8 in 2 cells, 2 to a row\n"},
    };
    fs::copy_file(scratch_.file("hero_00.psp"), scratch_.file("other_00.psp"));
    for (const Case& c : cases) {
        ProcessResult r = view(c.args);
        ASSERT_EQ(status_of(r), Status::ok) << c.line << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(last_line(r.out), c.line);
    }
}

TEST_F(ViewSheets, ASheetBecomesOnePng) {
    cut(sheet_of(3), {"-m", "--sheet=8x8"});
    ProcessResult r = view({"-o", "sheet.png", "--columns=3", "hero_*.pgd"});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    const std::string png = text_of(read_file(scratch_.file("sheet.png")));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // IHDR: 24 x 8.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x18\0\0\0\x08", 8));
    // grix reads it back into the sheet it was cut from.
    r = run_grix(scratch_.path, {"-q", "-m", "sheet.png", "again"});
    ASSERT_EQ(status_of(r), Status::ok) << r.out;
    r = run_grix(scratch_.path, {"-q", "-m", "hero.bmp", "whole"});
    ASSERT_EQ(status_of(r), Status::ok) << r.out;
    EXPECT_EQ(read_file(scratch_.file("again.pgd")), read_file(scratch_.file("whole.pgd")));
}

// What does not make one sheet is refused and named: golden-case folders
// (tests/cases/view_sheet_refused_*), which hold the frames grix cut.

}  // namespace
