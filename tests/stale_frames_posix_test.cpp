// A sheet run again leaves no frame of its last run that it does not write
// (a cell now empty, a grid that shrank), and removes nothing else: a file
// the list names that is no longer grix's frame, or that is an input of
// the run, stays, and so does every file the list never named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/status.h"
#include "support/grix_e2e.h"

namespace {

namespace fs = std::filesystem;

// A row of cells of 8 x 8 at 4 bits, grey but those listed, which are
// transparent (index 7), so that --skip-empty leaves them out.
Entry sheet_row(const std::string& path, int columns, std::vector<int> transparent = {}) {
    Entry entry = bmp_file(path, columns * 8, 8, 4);
    for (int cell : transparent) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                entry.picture.indices[static_cast<std::size_t>(y * columns * 8 + cell * 8 + x)] = 7;
            }
        }
    }
    return entry;
}

std::string removed_line(const std::string& frame) {
    return frame + ": note: removed: hero.psp.frames named it as a frame, and this run does not write it\n";
}

std::string kept_line(const std::string& frame, const std::string& why) {
    return frame + ": warning: kept, although hero.psp.frames named it as a frame and this run does not write it: " +
           why + "\n";
}

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StaleFrames, ACellNowEmptyAndAGridThatShrankLeaveNoOldFrame) {
    TempFolder root;
    lay_out(root.path, {sheet_row("hero.bmp", 4)});
    ProcessResult run = run_grix(root.path, {"-s", "--sheet=8x8", "hero.bmp"});
    ASSERT_EQ(status_of(run), Status::ok) << run.err;
    for (const char* frame : {"hero_00.psp", "hero_01.psp", "hero_02.psp", "hero_03.psp"}) {
        ASSERT_TRUE(fs::exists(root.path / frame)) << frame;
    }

    // Cell 1 is now empty.
    lay_out(root.path, {sheet_row("hero.bmp", 4, {1})});
    run = run_grix(root.path, {"-s", "--sheet=8x8", "--skip-empty", "hero.bmp"});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
    expect_stderr(run.err, removed_line("hero_01.psp"));
    EXPECT_FALSE(fs::exists(root.path / "hero_01.psp"));
    EXPECT_TRUE(fs::exists(root.path / "hero_03.psp"));

    // The grid shrinks to two cells: the last two go, the list names the rest.
    lay_out(root.path, {sheet_row("hero.bmp", 2)});
    run = run_grix(root.path, {"-s", "--sheet=8x8", "hero.bmp"});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
    expect_stderr(run.err, removed_line("hero_02.psp") + removed_line("hero_03.psp"));
    EXPECT_EQ(fs::exists(root.path / "hero_02.psp") || fs::exists(root.path / "hero_03.psp"), false);
    const std::string list = file_bytes(root.path / "hero.psp.frames");
    EXPECT_NE(list.find("count 2\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("hero_02"), std::string::npos) << list;

    // Under -q the frame goes all the same, without a word.
    lay_out(root.path, {sheet_row("hero.bmp", 1)});
    run = run_grix(root.path, {"-q", "-s", "--sheet=8x8", "hero.bmp"});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(root.path / "hero_01.psp"));
    EXPECT_TRUE(fs::exists(root.path / "hero_00.psp"));
}

// The frames of the last run, each made something grix did not write, and
// one of them an input of this run (through a link): every one stays, and
// so does a file of a frame's name the list never named.
// A sheet whose every cell became transparent writes no frame, but the
// frames of the run before would be taken for current: its list is written
// anew, naming none, and they go. A sheet that never had a list writes
// nothing at all.
TEST(StaleFrames, ASheetNowAllEmptyLeavesNoOldFrame) {
    TempFolder root;
    lay_out(root.path, {sheet_row("hero.bmp", 2)});
    ASSERT_EQ(status_of(run_grix(root.path, {"-s", "--sheet=8x8", "hero.bmp"})), Status::ok);
    lay_out(root.path, {sheet_row("hero.bmp", 2, {0, 1})});
    const ProcessResult run = run_grix(root.path, {"-s", "--sheet=8x8", "--skip-empty", "hero.bmp"});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
    expect_stderr(run.err, removed_line("hero_00.psp") + removed_line("hero_01.psp") +
                               "hero.bmp: warning: no frame written: every one of the sheet's 2 cells is transparent, "
                               "and --skip-empty leaves out transparent cells; hero.psp.frames now lists none\n");
    EXPECT_FALSE(fs::exists(root.path / "hero_00.psp"));
    EXPECT_FALSE(fs::exists(root.path / "hero_01.psp"));
    EXPECT_NE(file_bytes(root.path / "hero.psp.frames").find("count 0\n"), std::string::npos);

    TempFolder fresh;
    lay_out(fresh.path, {sheet_row("void.bmp", 2, {0, 1})});
    EXPECT_EQ(status_of(run_grix(fresh.path, {"-s", "--sheet=8x8", "--skip-empty", "void.bmp"})), Status::ok);
    EXPECT_EQ(std::distance(fs::directory_iterator(fresh.path), fs::directory_iterator()), 1);
}

TEST(StaleFrames, NothingGrixDidNotWriteIsRemoved) {
    TempFolder root;
    lay_out(root.path, {sheet_row("hero.bmp", 6)});
    ProcessResult run = run_grix(root.path, {"-s", "--sheet=8x8", "hero.bmp"});
    ASSERT_EQ(status_of(run), Status::ok) << run.err;
    const std::string frame = file_bytes(root.path / "hero_02.psp");
    ASSERT_EQ(frame.size(), 24u);
    fs::remove(root.path / "hero_02.psp");
    fs::remove(root.path / "hero_03.psp");
    fs::remove(root.path / "hero_04.psp");
    lay_out(root.path, {sheet_row("hero.bmp", 1), bytes_file("hero_01.psp", std::string(10, 'x')),
                        bytes_file("hero_02.psp", std::string(24, 'x')), bytes_file("copy.psp", frame),
                        symlink_file("hero_03.psp", "copy.psp"), folder("hero_04.psp"),
                        symlink_file("a.bmp", "hero_05.psp"), bytes_file("hero_06.psp", frame)});
    const auto before = snapshot(root.path);
    // a.bmp is no picture: -k goes on to hero.bmp, and the run ends with its failure.
    run = run_grix(root.path, {"-k", "-s", "--sheet=8x8", "*.bmp"});
    EXPECT_EQ(status_of(run), Status::cannot_read) << run.err;
    const std::string changed = "it no longer holds the frame grix wrote";
    EXPECT_NE(run.err.find(kept_line("hero_01.psp", changed) + kept_line("hero_02.psp", changed) +
                           kept_line("hero_03.psp", changed) + kept_line("hero_04.psp", changed) +
                           kept_line("hero_05.psp", "it is an input of this run")),
              std::string::npos)
        << run.err;
    expect_files(root.path, before, {wrote("hero_00.psp", 24), wrote("hero.psp.frames")});
}

// A list that is not grix's spelling removes nothing, ends in no failure,
// and is written anew.
TEST(StaleFrames, ABrokenListIsToldAndRemovesNothing) {
    TempFolder root;
    lay_out(root.path, {sheet_row("hero.bmp", 3)});
    ProcessResult run = run_grix(root.path, {"-s", "--sheet=8x8", "hero.bmp"});
    ASSERT_EQ(status_of(run), Status::ok) << run.err;
    {
        std::ofstream list(root.path / "hero.psp.frames", std::ios::binary | std::ios::app);
        list << "hero_07.psp\n";
    }
    lay_out(root.path, {sheet_row("hero.bmp", 1)});
    run = run_grix(root.path, {"-s", "--sheet=8x8", "hero.bmp"});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
    expect_stderr(run.err, "hero.psp.frames: warning: not a list of frames grix writes (line 9), so it removes no "
                           "frame; this run writes it anew\n");
    EXPECT_TRUE(fs::exists(root.path / "hero_01.psp"));
    EXPECT_TRUE(fs::exists(root.path / "hero_02.psp"));
    EXPECT_NE(file_bytes(root.path / "hero.psp.frames").find("count 1\n"), std::string::npos);
}

}  // namespace
