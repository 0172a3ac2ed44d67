#include "batch/output_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "batch/output_naming.h"
#include "platform/platform.h"
#include "support/scratch_dir.h"

namespace {

ConvertOptions options_for(const char* output_dir, const char* output_name, const char* input_name = "a.bmp") {
    ConvertOptions options{};
    options.mode = Mode::psp_sprite;
    std::strcpy(options.output_dir, output_dir);
    std::strcpy(options.output_name, output_name);
    std::strcpy(options.input_name, input_name);
    return options;
}

// Where the outputs of a run go: the input pattern's folder no longer
// counts, an output name's folders are taken inside DIR, and DIR's own
// separator joins the parts.
TEST(OutputFolder, PathsInsideTheFolder) {
    struct Case {
        const char* output_dir;
        const char* output_name;
        const char* input_path;
        std::uint32_t code_page;
        const char* folder;
        const char* output_path;
    };
    const Case cases[] = {
        {"out", "", "art/a.bmp", 0, "out/", "out/a.psp"},
        {"out/", "", "art/a.bmp", 0, "out/", "out/a.psp"},
        {"build/gfx", "", "C:\\art\\a.bmp", 0, "build/gfx/", "build/gfx/a.psp"},
        {"build\\gfx", "", "art/a.bmp", 0, "build\\gfx\\", "build\\gfx\\a.psp"},
        {"C:", "", "art/a.bmp", 0, "C:", "C:a.psp"},
        {"C:\\", "", "art/a.bmp", 0, "C:\\", "C:\\a.psp"},
        {"/tmp/x", "", "a.bmp", 0, "/tmp/x/", "/tmp/x/a.psp"},
        {"out", "b.bin", "art/a.bmp", 0, "out/", "out/b.psp"},
        {"out", "sub/b", "art/a.bmp", 0, "out/sub/", "out/sub/b.psp"},
        {"out", "/sub/b", "art/a.bmp", 0, "out/sub/", "out/sub/b.psp"},
        {"out", "D:\\\\sub\\b", "art/a.bmp", 0, "out/sub\\", "out/sub\\b.psp"},
        {"out", "sub/", "art/a.bmp", 0, "out/sub/", "out/sub/.psp"},
        {"out", "-", "art/a.bmp", 0, "out/", "out/a.psp"},  // the name standard output would have had
        // 表 (95 5C) ends in the byte of "\": under code page 932 it is no
        // separator, and the folder gets one of its own.
        {"\x95\x5C", "", "a.bmp", 932, "\x95\x5C/", "\x95\x5C/a.psp"},
        {"\x95\x5C", "", "a.bmp", 0, "\x95\x5C", "\x95\x5C" "a.psp"},
    };
    for (const Case& c : cases) {
        platform_set_code_page(c.code_page);
        const ConvertOptions options = options_for(c.output_dir, c.output_name);
        char folder[NAME_FIELD];
        ASSERT_TRUE(output_folder_path(options, folder)) << c.output_dir << " " << c.output_name;
        EXPECT_STREQ(folder, c.folder) << c.output_dir << " " << c.output_name;
        char path[NAME_FIELD];
        PathParts pattern_parts{};
        std::strcpy(pattern_parts.dir, "art/");
        ASSERT_TRUE(make_output_path(options, pattern_parts, c.input_path, path)) << c.output_dir;
        EXPECT_STREQ(path, c.output_path) << c.output_dir << " " << c.output_name;
    }
    platform_set_code_page(0);

    char folder[NAME_FIELD];
    EXPECT_FALSE(output_folder_path(options_for("", ""), folder));
    // A folder and a name that together pass the field do not fit.
    const std::string long_dir(200, 'd');
    const std::string long_name(100, 'n');
    const ConvertOptions too_long = options_for(long_dir.c_str(), "");
    char path[NAME_FIELD];
    EXPECT_FALSE(make_output_path(too_long, PathParts{}, (long_name + ".bmp").c_str(), path));
}

// A picture from standard input takes --name, or stdin, wherever it goes.
TEST(OutputFolder, StandardInputsOutputName) {
    struct Case {
        const char* output_dir;
        const char* output_name;
        const char* array_name;
        const char* output_path;
    };
    const Case cases[] = {
        {"", "", "", "stdin.psp"},
        {"", "", "hero", "hero.psp"},
        {"gfx", "", "hero", "gfx/hero.psp"},
        {"", "out", "hero", "out.psp"},
        {"", "-", "", "stdin.psp"},
    };
    for (const Case& c : cases) {
        ConvertOptions options = options_for(c.output_dir, c.output_name, "-");
        std::strcpy(options.array_name, c.array_name);
        char path[NAME_FIELD];
        ASSERT_TRUE(make_output_path(options, PathParts{}, "-", path));
        EXPECT_STREQ(path, c.output_path) << c.output_dir << " " << c.output_name << " " << c.array_name;
    }
}

std::string made(const std::filesystem::path& root, const std::string& relative) {
    return (root / relative).string();
}

// mkdir -p: every missing folder of the way, none twice, and the name at
// fault when a file stands where a folder must.
TEST(OutputFolder, MakesTheFoldersOfTheWay) {
    ScratchDir dir;
    char failed[NAME_FIELD];
    Diagnosis diagnosis;
    EXPECT_EQ(make_output_folder(platform_file_system(), made(dir.path, "a/b/c/").c_str(), &diagnosis, failed), STATUS_OK);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "a/b/c"));
    // There already: nothing to do, also without the separator at the end.
    EXPECT_EQ(make_output_folder(platform_file_system(), made(dir.path, "a/b/c").c_str(), &diagnosis, failed), STATUS_OK);
    EXPECT_EQ(make_output_folder(platform_file_system(), made(dir.path, "a//b/./d/").c_str(), &diagnosis, failed), STATUS_OK);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "a/b/d"));

    std::ofstream(dir.path / "a/file") << "x";
    for (const char* way : {"a/file", "a/file/", "a/file/x/y/"}) {
        diagnosis = Diagnosis{};
        EXPECT_EQ(make_output_folder(platform_file_system(), made(dir.path, way).c_str(), &diagnosis, failed), STATUS_CANNOT_CREATE) << way;
        EXPECT_EQ(diagnosis.fact, Fact::output_dir_not_folder) << way;
        EXPECT_EQ(std::string(failed), made(dir.path, "a/file")) << way;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "a/file/x"));
}

// Without --output-dir, or for standard output, nothing is made.
TEST(OutputFolder, ARunWithoutTheOptionMakesNothing) {
    ScratchDir dir;
    const std::string inside = made(dir.path, "out");
    char failed[NAME_FIELD];
    EXPECT_EQ(make_run_output_folder(platform_file_system(), options_for("", ""), nullptr, failed), STATUS_OK);
    EXPECT_EQ(make_run_output_folder(platform_file_system(), options_for(inside.c_str(), "-"), nullptr, failed), STATUS_OK);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out"));
    EXPECT_EQ(make_run_output_folder(platform_file_system(), options_for(inside.c_str(), "sub/b"), nullptr, failed), STATUS_OK);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "out/sub"));
}

}  // namespace
