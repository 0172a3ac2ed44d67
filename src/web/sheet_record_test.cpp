#include "web/sheet_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

// The arguments are taken by value because argv points into these strings as writable char*. The
// vector must not grow or change once the pointers are taken.
std::string sheet_of(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // As in main, the vector ends with a null pointer that the count leaves out.
    argv.push_back(nullptr);
    JsonText json;
    write_sheet_json(&json, static_cast<int>(arguments.size()), argv.data());
    return std::string(json.text(), json.size());
}

std::string picture(const ScratchDir& dir, const char* name, int width, int height, std::uint16_t bits = 4) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bit_count = bits;
    // One index a pixel, all of them 1; the tests look at sizes and names, not at the picture's
    // content.
    bmp.indices.assign(static_cast<std::size_t>(width * height), 1);
    const std::string path = dir.file(name);
    EXPECT_TRUE(write_file(path, make_bmp(bmp)));
    return path;
}

// A path as a JSON string holds it: Windows' backslashes escaped.
std::string json_path(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// 2 + 16 + 4 + 16 + 2 across, 2 + 8 + 2 down: two cells, named as grix
// names their files.
TEST(SheetRecord, GivesTheGridGrixCutsAndTheFileOfEachCell) {
    ScratchDir dir;
    const std::string path = picture(dir, "hero.bmp", 40, 12);
    const std::string sheet =
        sheet_of({"grix", "-s", "--sheet=16x8", "--sheet-margin=2", "--sheet-spacing", "4", path});
    EXPECT_EQ(sheet, "{\"width\":40,\"height\":12,\"columns\":2,\"rows\":1,\"cell_width\":16,\"cell_height\":8,"
                     "\"margin\":2,\"spacing\":4,\"whole\":true,\"left_x\":0,\"left_y\":0,\"frames\":[\"" +
                         json_path(dir.file("hero_00.psp")) + "\",\"" + json_path(dir.file("hero_01.psp")) +
                         "\"],\"list\":\"" + json_path(dir.file("hero.psp.frames")) + "\"}");
}

// Past the size grix reads whole, the header is read from the file in
// pieces as the batch reads it.
TEST(SheetRecord, ReadsTheSizeOfALargeFileFromItsHeader) {
    ScratchDir dir;
    // At 8 bits a pixel this makes 2048 * 2200 = 4505600 bytes of pixels.
    const std::string path = picture(dir, "big.bmp", 2048, 2200, 8);
    const std::string sheet = sheet_of({"grix", "-2", "-d", "--sheet=1024x1100", path});
    // Cells of 1024x1100 fit exactly twice each way. The text is compared only up to the rows.
    EXPECT_NE(sheet.find("{\"width\":2048,\"height\":2200,\"columns\":2,\"rows\":2,"), std::string::npos) << sheet;
}

TEST(SheetRecord, SaysWhatIsLeftOverOfAPictureThatIsNoWholeGrid) {
    ScratchDir dir;
    const std::string path = picture(dir, "hero.bmp", 41, 12);
    const std::string sheet = sheet_of({"grix", "--sheet=16x8", "--sheet-margin=2", "--sheet-spacing=4", path});
    EXPECT_NE(sheet.find("\"columns\":2,\"rows\":1,"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("\"whole\":false,\"left_x\":1,\"left_y\":0,\"frames\":null,\"list\":null}"), std::string::npos) << sheet;
}

TEST(SheetRecord, NamesNoFramesForCSourceAndNoSheetWithoutOne) {
    ScratchDir dir;
    const std::string path = picture(dir, "hero.bmp", 32, 8);
    const std::string source = sheet_of({"grix", "-s", "-d", "--sheet=16x8", path});
    EXPECT_NE(source.find("\"columns\":2,"), std::string::npos) << source;
    EXPECT_NE(source.find("\"frames\":null,\"list\":null}"), std::string::npos) << source;
    EXPECT_EQ(sheet_of({"grix", "-s", path}), "null");
    // A command line grix refuses, and an input it cannot read.
    EXPECT_EQ(sheet_of({"grix", "--sheet=16", path}), "null");
    EXPECT_EQ(sheet_of({"grix", "--sheet=16x8", dir.file("missing.bmp")}), "null");
}

// Under a settings file the grid is the one its lines give the input, with
// the command line over them, as grix cuts it.
TEST(SheetRecord, TakesTheSheetOfTheLinesThatMatchTheInput) {
    ScratchDir dir;
    const std::string hero = picture(dir, "hero.bmp", 32, 8);
    const std::string other = picture(dir, "other.bmp", 32, 8);
    const std::string settings = dir.file("assets.grix");
    const std::string lines = "*.bmp -s\nhero*.bmp --sheet=16x8 --skip-empty\n";
    ASSERT_TRUE(write_file(settings, std::vector<std::uint8_t>(lines.begin(), lines.end())));
    const std::string with = "--settings=" + settings;
    const std::string sheet = sheet_of({"grix", with, hero});
    EXPECT_NE(sheet.find("{\"width\":32,\"height\":8,\"columns\":2,\"rows\":1,\"cell_width\":16,"), std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find(json_path(dir.file("hero_01.psp"))), std::string::npos) << sheet;
    // The command line comes over the lines: another mode names other
    // frames, and --no-sheet takes the sheet away.
    const std::string two = sheet_of({"grix", with, "-2", hero});
    EXPECT_NE(two.find(json_path(dir.file("hero_01.pgd"))), std::string::npos) << two;
    EXPECT_EQ(sheet_of({"grix", with, "--no-sheet", hero}), "null");
    // No line gives the other picture a sheet; a settings file that cannot
    // be read gives none.
    EXPECT_EQ(sheet_of({"grix", with, other}), "null");
    EXPECT_EQ(sheet_of({"grix", "--settings=" + dir.file("missing.grix"), hero}), "null");
}
