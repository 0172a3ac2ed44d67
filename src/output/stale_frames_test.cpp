#include "output/stale_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "output/binary_writer.h"
#include "support/memory_files.h"

namespace {

// A sheet of columns x 1 cells of 24-byte sprites, frame n's bytes all n,
// the cells of `skipped` left out by --skip-empty.
ConvertedImage sheet_of(std::uint32_t columns, const std::vector<std::uint32_t>& skipped = {}) {
    ConvertedImage image;
    std::vector<unsigned char> bytes;
    for (std::uint32_t frame = 0; frame < columns; ++frame) bytes.insert(bytes.end(), 24, static_cast<unsigned char>(frame));
    EXPECT_EQ(buffer_copy(bytes, &image.bytes), STATUS_OK);
    image.plan = ModePlan{Mode::psp_sprite, 8, 8, 24};
    image.sheet = true;
    image.frame_count = columns;
    image.cells = SheetLayout{columns, 1, 8, 8, 0, 0};
    if (!skipped.empty()) {
        std::vector<unsigned char> kept(columns, 1);
        for (std::uint32_t frame : skipped) kept[frame] = 0;
        EXPECT_EQ(buffer_copy(kept, &image.kept), STATUS_OK);
    }
    return image;
}

ConvertOptions sheet_options() {
    ConvertOptions options;
    options.mode = Mode::psp_sprite;
    options.sheet.cell_width = 8;
    options.sheet.cell_height = 8;
    return options;
}

struct Told {
    std::vector<std::string> inputs;  // what the run takes for its inputs
    std::vector<std::pair<std::string, StaleFrame>> lines;
};

bool is_input(void* context, const char* path, const FileIdentity&) {
    const Told& told = *static_cast<const Told*>(context);
    for (const std::string& input : told.inputs) {
        if (input == path) return true;
    }
    return false;
}

void tell(void* context, const char* path, StaleFrame what) {
    static_cast<Told*>(context)->lines.emplace_back(path, what);
}

// Runs a sheet twice through the frames row: the list of the first, read
// before the second writes, decides what the second removes.
void run_twice(MemoryFiles& tree, const char* first_path, const ConvertedImage& first, const char* second_path,
               const ConvertedImage& second, Told* told, void (*between)(MemoryFiles&) = nullptr) {
    ASSERT_EQ(write_frame_files(tree.files(), first_path, first, sheet_options(), nullptr, nullptr), STATUS_OK);
    if (between != nullptr) between(tree);
    char list_path[NAME_FIELD];
    ASSERT_TRUE(frame_list_path(second_path, list_path));
    FrameList old;
    bool found = false;
    ASSERT_EQ(read_frame_list(tree.files(), list_path, &old, &found), STATUS_OK);
    ASSERT_TRUE(found);
    ASSERT_EQ(write_frame_files(tree.files(), second_path, second, sheet_options(), nullptr, nullptr), STATUS_OK);
    remove_stale_frames(tree.files(), second_path, old, second, StaleFrameCheck{told, is_input, tell});
}

// Of the frames the last run wrote and this one does not, only the one
// that is still grix's file goes: an input, other bytes, a link, a folder
// stay, and a file the list never named is never looked at.
TEST(StaleFrames, OnlyAFrameThatIsStillWhatGrixWroteIsRemoved) {
    MemoryFiles tree(NameRule::exact);
    Told told;
    told.inputs = {"hero_01.psp"};
    run_twice(tree, "hero.psp", sheet_of(6), "hero.psp", sheet_of(2, {1}), &told, [](MemoryFiles& files) {
        files.add_file("hero_03.psp", std::string(24, 'x'));  // same size, other bytes
        files.add_file("elsewhere.psp", std::string(24, '\4'));
        files.add_link("hero_04.psp", "elsewhere.psp");  // the frame's very bytes, through a link
        FileIdentity frame{};
        ASSERT_TRUE(files.files().identity(files.files().context, "hero_05.psp", &frame));
        ASSERT_TRUE(files.files().remove(files.files().context, "hero_05.psp", &frame));
        files.add_folder("hero_05.psp");
        files.add_file("hero_06.psp", std::string(24, '\6'));  // never in the list
    });
    const std::vector<std::pair<std::string, StaleFrame>> expected{
        {"hero_01.psp", StaleFrame::input},   {"hero_02.psp", StaleFrame::removed},
        {"hero_03.psp", StaleFrame::changed}, {"hero_04.psp", StaleFrame::changed},
        {"hero_05.psp", StaleFrame::changed},
    };
    EXPECT_EQ(told.lines, expected);
    EXPECT_EQ(tree.removed(), (std::vector<std::string>{"hero_05.psp", "hero_02.psp"}));
    for (const char* kept : {"hero_00.psp", "hero_01.psp", "hero_03.psp", "hero_04.psp", "hero_06.psp"}) {
        EXPECT_TRUE(tree.is_file(kept)) << kept;
    }
    EXPECT_TRUE(tree.is_folder("hero_05.psp"));
}

// Names are what count, not numbers: a grid of 101 cells wrote hero_000,
// so a grid of two leaves none of its frames, while another spelling of
// the same name on a case-blind system is the frame written again.
TEST(StaleFrames, AFrameIsTheSameOnlyByItsName) {
    {
        MemoryFiles tree(NameRule::exact);
        Told told;
        run_twice(tree, "hero.psp", sheet_of(101), "hero.psp", sheet_of(2), &told);
        EXPECT_EQ(told.lines.size(), 101u);
        EXPECT_EQ(tree.removed().front(), "hero_000.psp");
        EXPECT_EQ(tree.removed().back(), "hero_100.psp");
        EXPECT_TRUE(tree.is_file("hero_00.psp"));
        EXPECT_TRUE(tree.is_file("hero_01.psp"));
    }
    {
        MemoryFiles tree(NameRule::case_blind);
        Told told;
        run_twice(tree, "hero.psp", sheet_of(3), "HERO.psp", sheet_of(2), &told);
        EXPECT_EQ(told.lines, (std::vector<std::pair<std::string, StaleFrame>>{{"hero_02.psp", StaleFrame::removed}}));
        EXPECT_FALSE(tree.is_file("hero_02.psp"));
    }
}

}  // namespace
