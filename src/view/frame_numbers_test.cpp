/*
 * Checks how a frame's cell number is read from its file name and how a list of files is given its
 * cells. The first test feeds single names to frame_number_of; the second passes whole lists
 * through list_files and place_files, then asks file_cell for single cells.
 */
#include "view/frame_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

TEST(FrameNumbers, GrixsNamesOfFramesHaveTheirCells) {
    struct Case {
        const char* path;
        bool numbered;
        std::uint32_t number;
        std::size_t stem;
    };
    // The stem counts the bytes before the underscore, folder included: "art/hero_07.pgd" has 4 +
    // 4 = 8.
    const Case cases[] = {
        {"hero_00.psp", true, 0, 4},
        {"art/hero_07.pgd", true, 7, 8},
        {"a.b/hero_100.pid", true, 100, 8},
        {"hero_65535.c", true, 65535, 4},
        {"hero_00", true, 0, 4},
        {"x_y_03.psp", true, 3, 3},
        {"hero_1.psp", false, 0, 0},       // grix writes two digits at least
        {"hero_65536.psp", false, 0, 0},   // more cells than grix cuts
        {"hero_000001.psp", false, 0, 0},  // more digits than any number needs
        {"hero00.psp", false, 0, 0},
        {"hero_0a.psp", false, 0, 0},
        {"_00/hero.psp", false, 0, 0},
        {"hero.psp", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::size_t stem = 0;
        std::uint32_t number = 0;
        ASSERT_EQ(frame_number_of(c.path, &stem, &number), c.numbered) << c.path;
        if (!c.numbered) continue;
        EXPECT_EQ(number, c.number) << c.path;
        EXPECT_EQ(stem, c.stem) << c.path;
    }
    // ダ is 83 5F in Shift_JIS: its second byte is no "_" of a name.
    std::size_t stem = 0;
    std::uint32_t number = 0;
    // Where 0x83 is a lead byte it takes the underscore as its second byte and no number is found;
    // elsewhere the underscore stands alone and the name is numbered.
    EXPECT_EQ(frame_number_of("\x83_00.psp", &stem, &number), !platform_is_lead_byte(0x83));
}

FileList list_of(const std::vector<const char*>& names) {
    FileList list;
    const char* failed = nullptr;
    // EXPECT and not ASSERT, as gtest's fatal checks need a function that returns void.
    EXPECT_EQ(list_files(names.data(), static_cast<int>(names.size()), &list, &failed), STATUS_OK);
    return list;
}

TEST(FrameNumbers, TheFramesOfOneSheetGoToTheirCellsAndOthersInOrder) {
    struct Case {
        std::vector<const char*> names;
        bool by_number;
        std::int64_t cells;
    };
    // By number, the cells are the largest number and one, so 0, 2 and 5 make six; otherwise they
    // are the files.
    const Case cases[] = {
        {{"hero_00.psp", "hero_02.psp", "hero_05.psp"}, true, 6},
        {{"hero_05.psp", "hero_01.psp"}, true, 6},
        // Not one sheet: other names, another extension, a number twice, a name without one.
        {{"hero_00.psp", "ship_01.psp"}, false, 2},
        {{"hero_00.psp", "hero_01.PSP"}, false, 2},
        {{"hero_00.psp", "a/hero_01.psp"}, false, 2},
        {{"hero_01.psp", "hero_01.psp"}, false, 2},
        {{"hero_01.psp", "hero_001.psp"}, false, 2},
        {{"hero_00.psp", "hero.psp"}, false, 2},
        // One file is shown as itself.
        {{"hero_03.psp"}, false, 1},
    };
    for (const Case& c : cases) {
        const FileList list = list_of(c.names);
        const FilePlacement placement = place_files(list);
        EXPECT_EQ(placement.by_number, c.by_number) << c.names[0];
        EXPECT_EQ(placement.cells, c.cells) << c.names[0];
    }
    const FileList list = list_of({"hero_05.psp", "hero_01.psp"});
    const FilePlacement placement = place_files(list);
    EXPECT_EQ(file_cell(placement, "hero_05.psp", 0), 5);
    EXPECT_EQ(file_cell(placement, "hero_01.psp", 1), 1);
    // Without by_number the index alone decides, whatever number the name holds.
    EXPECT_EQ(file_cell(FilePlacement{false, 2}, "hero_05.psp", 0), 0);
}

}  // namespace
