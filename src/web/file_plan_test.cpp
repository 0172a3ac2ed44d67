#include "web/file_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string plan_of(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& path : paths) joined.append(path.c_str(), path.size() + 1);
    JsonText json;
    write_file_plan_json(&json, joined.data(), static_cast<int>(paths.size()));
    EXPECT_FALSE(json.failed());
    return std::string(json.text(), json.size());
}

}  // namespace

TEST(FilePlan, TellsPicturesFromGrixsFilesByTheExtensionInEitherCase) {
    EXPECT_EQ(plan_of({"a.png", "pics/B.BMP", "a.Pgd", "icon.pid", "hero.psp", "hero.c", "hero.h", "notes.txt",
                       "png", "dir.png/file", "no_ext"}),
              "{\"kinds\":[\"picture\",\"picture\",\"pgd\",\"pid\",\"psp\",\"source\",null,null,null,null,null],"
              "\"sheets\":[]}");
    EXPECT_EQ(plan_of({}), "{\"kinds\":[],\"sheets\":[]}");
    // Animations are pictures grix converts, their frames its outputs.
    EXPECT_EQ(plan_of({"walk.gif", "hero.ASE", "art/hero.aseprite", "walk.gifs", "hero.aseprite.frames"}),
              "{\"kinds\":[\"picture\",\"picture\",\"picture\",null,null],\"sheets\":[]}");
}

// The frames of a sheet are the files grix-view would place by number; any
// file that would make it fill the cells in order instead stands alone.
TEST(FilePlan, GroupsTheFramesOfEachSheetInTheOrderOfTheirFirstFile) {
    EXPECT_EQ(plan_of({
                  "a.png",             // 0
                  "art/hero_00.psp",   // 1
                  "walk_00.pgd",       // 2
                  "art/hero_02.psp",   // 3
                  "art/hero_01.PSP",   // 4: another extension, byte for byte
                  "walk_01.pgd",       // 5
                  "hero_03.psp",       // 6: another folder
                  "walk_1.pgd",        // 7: one digit is no frame's number
                  "sheet_00.c",        // 8: a C file holds the frames of its own sheet
                  "sheet_01.c",        // 9
                  "one_00.pid",        // 10: alone, no sheet
                  "art/hero_100.psp",  // 11
              }),
              "{\"kinds\":[\"picture\",\"psp\",\"pgd\",\"psp\",\"psp\",\"pgd\",\"psp\",\"pgd\",\"source\","
              "\"source\",\"pid\",\"psp\"],\"sheets\":[[1,3,11],[2,5]]}");
    // The same number twice (hero_01 and hero_001) is no sheet by numbers.
    EXPECT_EQ(plan_of({"hero_01.psp", "hero_001.psp", "hero_02.psp"}),
              "{\"kinds\":[\"psp\",\"psp\",\"psp\"],\"sheets\":[]}");
}

// A sheet's list of frames goes with its frames, where it stands among
// them, so that grix-view shows only the frames it names; it makes one
// frame a sheet too. A list without its frames, or of another sheet's, is
// of no kind the page shows.
TEST(FilePlan, ASheetsListOfFramesGoesWithItsFrames) {
    EXPECT_EQ(plan_of({
                  "art/hero_00.psp",         // 0
                  "art/hero.psp.frames",     // 1
                  "art/hero_02.psp",         // 2
                  "walk.pgd.frames",         // 3: no frame of walk.pgd
                  "one_00.pid",              // 4
                  "one.pid.frames",          // 5
                  "art/hero.pid.frames",     // 6: another mode's
              }),
              "{\"kinds\":[\"psp\",\"frames\",\"psp\",null,\"pid\",\"frames\",null],\"sheets\":[[0,1,2],[4,5]]}");
    // Listed before its frames, the list is the sheet's first file.
    EXPECT_EQ(plan_of({"hero.psp.frames", "hero_00.psp", "hero_01.psp"}),
              "{\"kinds\":[\"frames\",\"psp\",\"psp\"],\"sheets\":[[0,1,2]]}");
}
