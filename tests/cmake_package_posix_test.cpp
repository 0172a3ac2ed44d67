// grix_add_assets from grix's CMake package, installed into a prefix as a
// user installs it: a game's build under Ninja and under Makefiles converts
// each picture once, again only what a change touches, and stops at a
// picture that cannot be converted; what the function and find_package
// refuse, they refuse when the game configures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/game_project.h"
#include "support/grix_e2e.h"

namespace {

namespace fs = std::filesystem;

// The project that the build test writes out. CONFIGURE_DEPENDS makes each build look at the glob
// again, so a picture added to art after configuring joins the next build without another call to
// configure(). The test's last step, which adds bad.png, depends on this.
const char* const kGame =
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(game C)\n"
    "find_package(grix 1.1 CONFIG REQUIRED)\n"
    "file(GLOB ART CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.png)\n"
    "grix_add_assets(game_gfx SETTINGS art/assets.grix FILES ${ART})\n"
    "add_executable(game main.c)\n"
    "target_link_libraries(game PRIVATE game_gfx)\n";

// Compiling this checks the generated headers: the sizes stand for 24 bytes per 8x8 cell, so 16x16
// gives 4 cells and 96 bytes, 8x8 gives 24 and 16x8 gives 48. They must agree with the sprite_png
// sizes in the build test. The array for 1up is img_1up, since a C identifier cannot begin with a
// digit.
const char* const kMain =
    "#include \"hero.h\"\n"
    "#include \"coin.h\"\n"
    "#include \"1up.h\"\n"
    "_Static_assert(HERO_SIZE == 96 && COIN_SIZE == 24 && IMG_1UP_SIZE == 48, \"sprites\");\n"
    "int main(void) { return hero[0] == hero[0] && coin[0] == coin[0] && img_1up[0] == img_1up[0] ? 0 : 1; }\n";

// Base names of the pictures that must convert. The later bad.png is not listed, so
// converted_all() does not count it.
const char* const kPictures[] = {"hero", "coin", "1up"};

// Gives each test its own project folder and runs cmake in it against an installed grix. A test
// writes its CMakeLists.txt and pictures under root_, then calls configure(), and only after that
// build(), which needs the build folder that configuring creates.
class CMakePackage : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so root_ stays empty and the test body does not
        // run.
        if (!have_tool("cmake") || !have_tool("cc")) GTEST_SKIP() << "cmake or cc is missing";
        std::string why;
        prefix_ = installed_grix_prefix(&why);
        if (prefix_.empty()) GTEST_SKIP() << why;
        root_ = make_temp_folder();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when no folder was made and root_ is still
        // empty.
        if (!root_.empty()) remove_temp_folder(root_);
    }

    // The generator is quoted for the shell because "Unix Makefiles" holds a space. CMake prints
    // its errors on standard error, so 2>&1 is needed for the tests to find them in run.out.
    ProcessResult configure(const std::string& generator) {
        return shell_in(root_, "cmake -S . -B build -G '" + generator + "' -DCMAKE_PREFIX_PATH='" + prefix_.string() +
                                   "' 2>&1");
    }
    // Names no generator: CMake reads the one chosen by configure() from the cache in the build
    // folder.
    ProcessResult build() { return shell_in(root_, "cmake --build build 2>&1"); }

    // How many pictures the last build converted, and whether it converted
    // only `name` among them.
    static int converted(const ProcessResult& run, const std::string& name) {
        // Relies on the build printing a line such as "grix art/coin.png" for a conversion; if
        // that wording changes, the counts drop to 0.
        return lines_holding(run.out, "grix art/" + name + ".png");
    }
    static int converted_all(const ProcessResult& run) {
        int count = 0;
        for (const char* name : kPictures) count += converted(run, name);
        return count;
    }

    // The installed grix; TearDown removes root_ but leaves this folder in place.
    fs::path prefix_;
    fs::path root_;
};

// The parameter is the generator's name exactly as cmake -G takes it.
class CMakePackageBuild : public CMakePackage, public ::testing::WithParamInterface<const char*> {};

// One project is built again and again, each step starting from the state the last one left, so
// the order of the steps matters. After the first build, each step changes one input and counts
// what was converted again.
TEST_P(CMakePackageBuild, ConvertsWhatChangedAndStopsAtABadPicture) {
    const std::string generator = GetParam();
    if (generator == "Ninja" && !have_tool("ninja")) GTEST_SKIP() << "ninja is missing";
    if (generator == "Unix Makefiles" && !have_tool("make")) GTEST_SKIP() << "make is missing";
    write_text(root_ / "CMakeLists.txt", kGame);
    write_text(root_ / "main.c", kMain);
    // The pattern also covers bad.png, written later, which is why that picture is refused by the
    // rule for sprites.
    write_text(root_ / "art/assets.grix", "*.png -s\n");
    write_text(root_ / "art/hero.png", sprite_png(16, 16));
    write_text(root_ / "art/coin.png", sprite_png(8, 8));
    write_text(root_ / "art/1up.png", sprite_png(16, 8));

    ProcessResult run = configure(generator);
    ASSERT_EQ(run.exit_status, 0) << run.out;
    run = build();
    ASSERT_EQ(run.exit_status, 0) << run.out;
    EXPECT_EQ(converted_all(run), 3) << run.out;
    for (const char* name : kPictures) {
        EXPECT_TRUE(fs::exists(root_ / "build/game_gfx" / (std::string(name) + ".c"))) << name;
        EXPECT_TRUE(fs::exists(root_ / "build/game_gfx" / (std::string(name) + ".h"))) << name;
    }
    EXPECT_EQ(shell_in(root_, "./build/game").exit_status, 0);

    // Nothing was touched since the last build, so a rule that always runs, or one that names an
    // output it never writes, would show up here as a count above 0.
    run = build();
    EXPECT_EQ(converted_all(run), 0) << "a build with nothing changed converted:\n" << run.out;

    // touch changes the file's time and not its bytes, so the time alone must be enough to convert
    // again.
    ASSERT_EQ(shell_in(root_, "touch art/coin.png").exit_status, 0);
    run = build();
    ASSERT_EQ(run.exit_status, 0) << run.out;
    EXPECT_EQ(converted(run, "coin"), 1) << run.out;
    // Together with the count of 1 for coin, a total of 1 means hero and 1up were converted 0
    // times.
    EXPECT_EQ(converted_all(run), 1) << "one picture touched, others converted:\n" << run.out;

    // The settings apply to all three pictures, so each one has to depend on this file.
    ASSERT_EQ(shell_in(root_, "touch art/assets.grix").exit_status, 0);
    run = build();
    ASSERT_EQ(run.exit_status, 0) << run.out;
    EXPECT_EQ(converted_all(run), 3) << "new settings converted not every picture:\n" << run.out;

    // The program that converts is as much an input as the picture.
    ASSERT_EQ(shell_in(root_, "touch '" + (prefix_ / "bin/grix").string() + "'").exit_status, 0);
    run = build();
    ASSERT_EQ(run.exit_status, 0) << run.out;
    EXPECT_EQ(converted_all(run), 3) << "a new grix converted not every picture:\n" << run.out;

    // A picture that cannot be a sprite stops the build with its line and
    // leaves no output behind.
    write_text(root_ / "art/bad.png", sprite_png(12, 8));
    // No configure() comes first: the build itself must notice the new file through the glob.
    run = build();
    EXPECT_NE(run.exit_status, 0) << run.out;
    EXPECT_NE(run.out.find("art/bad.png: width 12 is not a multiple of 8 (.psp sprite)"), std::string::npos)
        << run.out;
    // A leftover output newer than the picture could pass for up to date in the next build and
    // hide the failure.
    EXPECT_FALSE(fs::exists(root_ / "build/game_gfx/bad.c"));
    EXPECT_FALSE(fs::exists(root_ / "build/game_gfx/bad.h"));
}

INSTANTIATE_TEST_SUITE_P(Generators, CMakePackageBuild, ::testing::Values("Ninja", "Unix Makefiles"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the space in "Unix Makefiles" has to go.
                             return std::string(param.param) == "Ninja" ? std::string("Ninja")
                                                                       : std::string("Makefiles");
                         });

// What the game's CMakeLists says after project(), and what configuring it
// gives: its status, and a line that must be in its output.
struct ConfigureCase {
    // Becomes part of the test's name, so it must be unique and free of spaces and hyphens.
    const char* name;
    const char* lines;
    bool configures;
    const char* says;
};

// Only the 32-bit row configures; the others must stop with the text given. Two pictures with one
// base name are refused because both would be written to the same hero.c and hero.h.
const ConfigureCase kConfigureCases[] = {
    {"same_base_name",
     "find_package(grix CONFIG REQUIRED)\n"
     "grix_add_assets(gfx FILES art/hero.png sprites/hero.png OPTIONS -s)\n",
     false, "art/hero.png and sprites/hero.png have one base name"},
    // One folder of outputs on a file system that ignores case.
    {"base_names_apart_by_case",
     "find_package(grix CONFIG REQUIRED)\n"
     "grix_add_assets(gfx FILES art/hero.png sprites/Hero.png OPTIONS -s)\n",
     false, "art/hero.png and sprites/Hero.png have one base name"},
    {"no_files", "find_package(grix CONFIG REQUIRED)\ngrix_add_assets(gfx OPTIONS -s)\n", false,
     "grix_add_assets(gfx): no FILES to convert"},
    {"unknown_argument",
     "find_package(grix CONFIG REQUIRED)\ngrix_add_assets(gfx HEADERS x FILES art/hero.png)\n", false,
     "grix_add_assets(gfx): unknown arguments: HEADERS;x"},
    {"missing_settings",
     "find_package(grix CONFIG REQUIRED)\ngrix_add_assets(gfx SETTINGS art/none.grix FILES art/hero.png)\n", false,
     "none.grix does not exist"},
    // A device's build is 32-bit; grix runs on the 64-bit host.
    {"version_from_a_32_bit_build",
     "set(CMAKE_SIZEOF_VOID_P 4)\n"
     "find_package(grix 1.1 CONFIG REQUIRED)\n"
     "get_target_property(kind grix::grix TYPE)\n"
     "message(STATUS \"grix::grix is an ${kind}\")\n",
     true, "grix::grix is an EXECUTABLE"},
    {"newer_major_version", "find_package(grix 2 CONFIG REQUIRED)\n", false,
     "requested version \"2\""},
};

class CMakePackageConfigure : public CMakePackage, public ::testing::WithParamInterface<ConfigureCase> {};

TEST_P(CMakePackageConfigure, Case) {
    const ConfigureCase& c = GetParam();
    // project(game NONE) enables no language, so CMake looks for no compiler and the row's own
    // lines decide the result.
    write_text(root_ / "CMakeLists.txt",
               std::string("cmake_minimum_required(VERSION 3.25)\nproject(game NONE)\n") + c.lines);
    write_text(root_ / "art/hero.png", sprite_png(8, 8));
    write_text(root_ / "sprites/hero.png", sprite_png(8, 8));
    // Where the file system ignores case this writes over sprites/hero.png, which does no harm:
    // the row still passes both spellings to grix_add_assets.
    write_text(root_ / "sprites/Hero.png", sprite_png(8, 8));
    const ProcessResult run = configure(have_tool("ninja") ? "Ninja" : "Unix Makefiles");
    // Compares two bools, so any nonzero status counts as refused; the search for c.says then
    // makes sure it was refused for the expected reason.
    EXPECT_EQ(run.exit_status == 0, c.configures) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, CMakePackageConfigure, ::testing::ValuesIn(kConfigureCases),
                         [](const ::testing::TestParamInfo<ConfigureCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
