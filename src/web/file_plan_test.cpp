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
