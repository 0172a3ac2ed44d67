// The round trip of a sprite sheet through both programs: grix cuts a random
// sheet into frames (binary files, or one C file), grix-view shows the
// frames back as one sheet written to a BMP, and grix converts that BMP, as
// a picture of its own, into the very bytes it makes of the original sheet
// with its margin and spacing cut away and every cell --skip-empty left out
// made transparent. In every mode, with and without --skip-empty, margin
// and spacing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/scratch_dir.h"

namespace {

struct Mode {
    const char* option;
    const char* extension;
    int cell_width;
    int cell_height;
    // The mode that converts the whole sheet back: an icon's sheet is no
    // icon, and 2 bits without a mask map its indices as an icon does.
    const char* whole;
    const char* whole_extension;
};

constexpr Mode kModes[] = {
    {"-1", ".pgd", 8, 4, "-1", ".pgd"},   {"-2", ".pgd", 4, 6, "-2", ".pgd"},
    {"-m", ".pgd", 12, 5, "-m", ".pgd"},  {"-i", ".pid", 32, 32, "-2", ".pgd"},
    {"-s", ".psp", 16, 8, "-s", ".psp"},
};

struct Grid {
    int columns;
    int rows;
    int margin;
    int spacing;
    std::vector<int> empty;  // cells whose every pixel is transparent; never the last
};

const Grid kGrids[] = {
    {3, 1, 0, 0, {}},
    {3, 2, 0, 0, {1}},
    {2, 2, 3, 0, {0, 2}},
    {4, 2, 0, 2, {1, 5, 6}},
    {2, 3, 1, 1, {2, 3}},
    {11, 1, 2, 3, {0, 4, 9}},  // a row of eleven: names to _10
};

ProcessResult run_view(const ScratchDir& scratch, const std::vector<std::string>& args) {
    ProcessResult r = run_process(GRIX_VIEW_BINARY, args, scratch.path.string(), {{"LC_ALL", "C"}});
    EXPECT_TRUE(r.started);
    return r;
}

bool is_empty(const Grid& grid, int cell) {
    for (int e : grid.empty) {
        if (e == cell) return true;
    }
    return false;
}

// The sheet with its margin and spacing: the cells random, mostly greys with
// every kind of index from 4 up, the empty cells all of index 4 or more, the
// gaps random too so that a gap that came back would show.
TestBmp random_sheet(const Mode& mode, const Grid& grid, std::mt19937* pick) {
    TestBmp bmp;
    bmp.bit_count = 8;
    bmp.width = 2 * grid.margin + grid.columns * mode.cell_width + (grid.columns - 1) * grid.spacing;
    bmp.height = 2 * grid.margin + grid.rows * mode.cell_height + (grid.rows - 1) * grid.spacing;
    std::uniform_int_distribution<int> grey(0, 3);
    std::uniform_int_distribution<int> high(4, 255);
    for (int i = 0; i < bmp.width * bmp.height; ++i) {
        bmp.indices.push_back(static_cast<std::uint8_t>((*pick)() % 4 == 0 ? high(*pick) : grey(*pick)));
    }
    for (int cell : grid.empty) {
        const int x0 = grid.margin + (cell % grid.columns) * (mode.cell_width + grid.spacing);
        const int y0 = grid.margin + (cell / grid.columns) * (mode.cell_height + grid.spacing);
        for (int y = 0; y < mode.cell_height; ++y) {
            for (int x = 0; x < mode.cell_width; ++x) {
                bmp.indices[static_cast<std::size_t>((y0 + y) * bmp.width + x0 + x)] =
                    static_cast<std::uint8_t>(high(*pick));
            }
        }
    }
    return bmp;
}

// The cells of the sheet side by side without margin or spacing; the cells
// left out are index 4, transparent.
TestBmp cells_alone(const TestBmp& sheet, const Mode& mode, const Grid& grid, bool skip_empty) {
    TestBmp bmp;
    bmp.bit_count = 8;
    bmp.width = grid.columns * mode.cell_width;
    bmp.height = grid.rows * mode.cell_height;
    bmp.indices.assign(static_cast<std::size_t>(bmp.width * bmp.height), 4);
    for (int cell = 0; cell < grid.columns * grid.rows; ++cell) {
        if (skip_empty && is_empty(grid, cell)) continue;
        const int from_x = grid.margin + (cell % grid.columns) * (mode.cell_width + grid.spacing);
        const int from_y = grid.margin + (cell / grid.columns) * (mode.cell_height + grid.spacing);
        const int to_x = (cell % grid.columns) * mode.cell_width;
        const int to_y = (cell / grid.columns) * mode.cell_height;
        for (int y = 0; y < mode.cell_height; ++y) {
            for (int x = 0; x < mode.cell_width; ++x) {
                bmp.indices[static_cast<std::size_t>((to_y + y) * bmp.width + to_x + x)] =
                    sheet.indices[static_cast<std::size_t>((from_y + y) * sheet.width + from_x + x)];
            }
        }
    }
    return bmp;
}

TEST(ViewSheetRoundTrip, FramesComeBackAsTheSheetsPixels) {
    int round = 0;
    for (const Mode& mode : kModes) {
        for (const Grid& grid : kGrids) {
            for (const bool skip_empty : {false, true}) {
                for (const bool source : {false, true}) {
                    ++round;
                    std::mt19937 pick(20240615u + static_cast<unsigned>(round));
                    ScratchDir scratch;
                    const TestBmp sheet = random_sheet(mode, grid, &pick);
                    ASSERT_TRUE(write_file(scratch.file("hero.bmp"), make_bmp(sheet)));
                    const std::string what = std::string(mode.option) + " " + std::to_string(grid.columns) + "x" +
                                             std::to_string(grid.rows) + " margin " + std::to_string(grid.margin) +
                                             " spacing " + std::to_string(grid.spacing) +
                                             (skip_empty ? " --skip-empty" : "") + (source ? " C" : " binary");

                    std::vector<std::string> cut = {
                        mode.option, "-q",
                        "--sheet=" + std::to_string(mode.cell_width) + "x" + std::to_string(mode.cell_height),
                        "--sheet-margin=" + std::to_string(grid.margin),
                        "--sheet-spacing=" + std::to_string(grid.spacing)};
                    if (skip_empty) cut.push_back("--skip-empty");
                    if (source) cut.push_back(round % 4 == 0 ? "-h" : "-d");
                    cut.push_back("hero.bmp");
                    ProcessResult r = run_grix(scratch.path, cut);
                    ASSERT_EQ(status_of(r), Status::ok) << what << r.out << r.err;

                    std::vector<std::string> view = {"--columns=" + std::to_string(grid.columns), "-o", "back.bmp"};
                    if (mode.extension == std::string(".psp")) {
                        view.insert(view.begin(), {"-w", std::to_string(mode.cell_width)});
                    }
                    const int cells = grid.columns * grid.rows;
                    if (source) {
                        view.push_back("hero.c");
                    } else if (round % 3 == 0) {
                        // The names one by one, as a shell expands them.
                        for (int cell = 0; cell < cells; ++cell) {
                            if (skip_empty && is_empty(grid, cell)) continue;
                            view.push_back((cell < 10 ? "hero_0" : "hero_") + std::to_string(cell) + mode.extension);
                        }
                    } else {
                        // The pattern itself, which grix-view expands as grix does.
                        view.push_back(std::string("hero_*") + mode.extension);
                    }
                    r = run_view(scratch, view);
                    ASSERT_EQ(status_of(r), Status::ok) << what << r.err;

                    ASSERT_TRUE(write_file(scratch.file("alone.bmp"), make_bmp(cells_alone(sheet, mode, grid, skip_empty))));
                    r = run_grix(scratch.path, {mode.whole, "-q", "back.bmp"});
                    ASSERT_EQ(status_of(r), Status::ok) << what << r.out << r.err;
                    r = run_grix(scratch.path, {mode.whole, "-q", "alone.bmp"});
                    ASSERT_EQ(status_of(r), Status::ok) << what << r.out << r.err;
                    const std::string back = text_of(read_file(scratch.file(std::string("back") + mode.whole_extension)));
                    ASSERT_FALSE(back.empty()) << what;
                    EXPECT_EQ(back, text_of(read_file(scratch.file(std::string("alone") + mode.whole_extension))))
                        << what;
                }
            }
        }
    }
}

}  // namespace
