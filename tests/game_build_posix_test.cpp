// The game builds of docs/game-builds.md, taken from the page as they
// stand: its settings file, its Makefile, its CMake project with grix's
// package from an install prefix, the same project built for a device by a
// toolchain file, and its FetchContent project turn art/*.png into
// build/gfx/*.c and .h, each picture as its settings' line says, and a
// game that includes the headers and uses the sizes builds, links and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_project.h"
#include "support/grix_e2e.h"

namespace {

namespace fs = std::filesystem;

// The fenced block that follows the page's marker comment.
std::string page_block(const std::string& marker) {
    const std::string page = read_text(fs::path(GRIX_SOURCE_DIR) / "docs/game-builds.md");
    const std::size_t at = page.find("<!-- game build: " + marker + " -->");
    if (at == std::string::npos) return "";
    const std::size_t fence = page.find("```", at);
    const std::size_t body = page.find('\n', fence) + 1;
    const std::size_t end = page.find("\n```", body);
    return page.substr(body, end - body + 1);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The game: it includes every header by its picture's name, checks the sizes
// where the compiler sees them and touches each array. The sprites' sizes
// come from the settings' first line, the title's from its own.
const char* const kMain =
    "#include \"hero.h\"\n"
    "#include \"coin.h\"\n"
    "#include \"1up.h\"\n"
    "#include \"title.h\"\n"
    "_Static_assert(HERO_WIDTH == 16 && HERO_HEIGHT == 16 && HERO_SIZE == 96, \"hero\");\n"
    "_Static_assert(COIN_SIZE == 24 && sizeof coin == COIN_SIZE, \"coin\");\n"
    "_Static_assert(IMG_1UP_WIDTH == 16 && IMG_1UP_HEIGHT == 8 && sizeof img_1up == 48, \"1up\");\n"
    "_Static_assert(sizeof title == TITLE_SIZE && TITLE_SIZE != 48, \"title: -m, not a sprite\");\n"
    "int main(void) {\n"
    "    unsigned sum = 0;\n"
    "    unsigned i;\n"
    "    for (i = 0; i < HERO_SIZE; ++i) sum += hero[i];\n"
    "    return sum > 0 && coin[0] == coin[0] && img_1up[0] == img_1up[0] && title[0] == title[0] ? 0 : 1;\n"
    "}\n";

const char* const kPictures[] = {"hero", "coin", "1up", "title"};

const char* const kProjectStart = "cmake_minimum_required(VERSION 3.25)\nproject(game C)\nset(CMAKE_C_STANDARD 11)\n";

class GameBuild : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_tool("make") || !have_tool("cc") || !have_tool("cmake")) GTEST_SKIP() << "make, cc or cmake is missing";
        const std::string settings = page_block("settings");
        ASSERT_NE(settings.find("*.png"), std::string::npos) << "docs/game-builds.md has no settings file";
        root_ = make_temp_folder();
        write_text(root_ / "art/assets.grix", settings);
        write_text(root_ / "art/hero.png", sprite_png(16, 16));
        write_text(root_ / "art/coin.png", sprite_png(8, 8));
        write_text(root_ / "art/1up.png", sprite_png(16, 8));
        write_text(root_ / "art/title.png", sprite_png(16, 8));
        write_text(root_ / "main.c", kMain);
    }
    void TearDown() override {
        if (!root_.empty()) remove_temp_folder(root_);
    }

    ProcessResult shell(const std::string& line) { return shell_in(root_, line); }

    // grix installed into a prefix, as the CMake recipes find it.
    fs::path prefix() {
        std::string why;
        const fs::path found = installed_grix_prefix(&why);
        if (found.empty()) ADD_FAILURE() << why;
        return found;
    }

    void expect_gfx(const fs::path& gfx) {
        for (const char* name : kPictures) {
            EXPECT_TRUE(fs::exists(gfx / (std::string(name) + ".c"))) << name;
            EXPECT_TRUE(fs::exists(gfx / (std::string(name) + ".h"))) << name;
        }
        EXPECT_NE(read_text(gfx / "1up.h").find("extern const unsigned char img_1up[IMG_1UP_SIZE];"),
                  std::string::npos);
    }

    fs::path root_;
};

TEST_F(GameBuild, TheMakefile) {
    const std::string makefile = page_block("Makefile");
    ASSERT_NE(makefile.find("--settings=art/assets.grix"), std::string::npos)
        << "docs/game-builds.md has no game build Makefile";
    write_text(root_ / "Makefile", makefile);
    const std::string make = "make GRIX='" GRIX_BINARY "'";

    ProcessResult run = shell(make);
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_gfx(root_ / "build/gfx");
    EXPECT_EQ(shell("./game").exit_status, 0);
    // Built once, nothing is left to do; a picture that changes is made again alone.
    EXPECT_EQ(shell(make + " -q").exit_status, 0);
    ASSERT_EQ(shell("touch -d '+1 minute' art/coin.png").exit_status, 0);
    run = shell(make);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("art/coin.png"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("art/hero.png"), std::string::npos) << run.out;
    // New settings make every picture again.
    ASSERT_EQ(shell("touch -d '+2 minutes' art/assets.grix").exit_status, 0);
    run = shell(make);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    for (const char* name : kPictures) {
        EXPECT_NE(run.out.find("art/" + std::string(name) + ".png"), std::string::npos) << run.out;
    }

    // A picture that cannot be a sprite stops the build with its line, and
    // leaves nothing that make would take for made.
    write_text(root_ / "art/bad.png", sprite_png(12, 8));
    run = shell(make);
    EXPECT_NE(run.exit_status, 0);
    EXPECT_NE(run.err.find("art/bad.png: width 12 is not a multiple of 8 (.psp sprite)"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(root_ / "build/gfx/bad.c"));
    EXPECT_FALSE(fs::exists(root_ / "build/gfx/bad.h"));
}

TEST_F(GameBuild, TheCMakeProjectWithTheInstalledPackage) {
    const std::string snippet = page_block("CMake");
    ASSERT_NE(snippet.find("grix_add_assets("), std::string::npos) << "docs/game-builds.md has no game build snippet";
    const fs::path installed = prefix();
    ASSERT_FALSE(installed.empty());
    write_text(root_ / "CMakeLists.txt", kProjectStart + snippet);
    ProcessResult run =
        shell("cmake -S . -B build -DCMAKE_PREFIX_PATH='" + installed.string() + "' >/dev/null && cmake --build build");
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_gfx(root_ / "build/gfx");
    EXPECT_EQ(shell("./build/game").exit_status, 0);
}

// The device's build: its compiler here is the host's, but the toolchain
// file makes it a build for another system, searching packages in a root
// of the device's alone, as a real one does.
TEST_F(GameBuild, TheSameProjectBuiltForTheDevice) {
    const std::string snippet = page_block("CMake");
    const std::string steps = page_block("device");
    ASSERT_NE(steps.find("--toolchain device.cmake"), std::string::npos) << "docs/game-builds.md builds no device game";
    const fs::path installed = prefix();
    ASSERT_FALSE(installed.empty());
    write_text(root_ / "CMakeLists.txt",
               kProjectStart + snippet + "if(NOT CMAKE_CROSSCOMPILING)\n  message(FATAL_ERROR \"not a device build\")\nendif()\n");
    write_text(root_ / "device.cmake",
               "set(CMAKE_SYSTEM_NAME Generic)\n"
               "set(CMAKE_C_COMPILER cc)\n"
               "set(CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR}/sysroot)\n"
               "set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)\n"
               "set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)\n"
               "set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)\n"
               "set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)\n");
    fs::create_directories(root_ / "sysroot");

    // The prefix alone is searched for in the device's root, where grix is not.
    ProcessResult run = shell("cmake -S . -B build-prefix --toolchain device.cmake -DCMAKE_PREFIX_PATH='" +
                              installed.string() + "' 2>&1");
    EXPECT_NE(run.exit_status, 0) << run.out;
    EXPECT_NE(run.out.find("grix-config.cmake"), std::string::npos) << run.out;

    run = shell(replaced(steps, "/usr/share/cmake/grix", (installed / "share/cmake/grix").string()));
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_gfx(root_ / "build-device/gfx");
    EXPECT_TRUE(fs::exists(root_ / "build-device/game"));

    // The page's other way: the prefix, searched outside the device's root.
    write_text(root_ / "host-search/CMakeLists.txt",
               replaced(read_text(root_ / "CMakeLists.txt"), "find_package(grix 1.1 CONFIG REQUIRED)",
                        "find_package(grix 1.1 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)"));
    run = shell("cd host-search && ln -s ../art ../main.c . && cmake -S . -B build --toolchain ../device.cmake "
                "-DCMAKE_PREFIX_PATH='" + installed.string() + "' 2>&1");
    EXPECT_EQ(run.exit_status, 0) << run.out;
}

// grix's own source, built inside the game's build: the commands run the
// grix target just built, so no grix need be installed. The game's own
// tests, install rules and package stay the game's alone.
TEST_F(GameBuild, TheFetchContentProject) {
    const std::string project = page_block("FetchContent");
    ASSERT_NE(project.find("FetchContent_MakeAvailable(grix)"), std::string::npos)
        << "docs/game-builds.md has no FetchContent project";
    write_text(root_ / "CMakeLists.txt", replaced(project, "project(game C)\n", "project(game C)\ninclude(CTest)\n") +
                                             "install(TARGETS game)\n"
                                             "set(CPACK_PACKAGE_NAME game-of-ours)\n"
                                             "include(CPack)\n");
    fs::create_directories(root_ / "third_party");
    fs::create_directory_symlink(GRIX_SOURCE_DIR, root_ / "third_party/grix");
    // As for a game on a machine without GoogleTest, which grix's tests need.
    ProcessResult run = shell("cmake -S . -B build -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null && "
                              "cmake --build build -j4 >/dev/null");
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_gfx(root_ / "build/gfx");
    EXPECT_EQ(shell("./build/game").exit_status, 0);
    EXPECT_TRUE(fs::exists(root_ / "build/_deps/grix-build/grix")) << "the game's build made no grix of its own";

    run = shell("ctest --test-dir build -N");
    EXPECT_NE(run.out.find("Total Tests: 0"), std::string::npos) << "grix's tests are in the game's:\n" << run.out;
    run = shell("cmake --install build --prefix installed >/dev/null && find installed -type f");
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "installed/bin/game\n") << "the game installs grix's files too";
    EXPECT_NE(read_text(root_ / "build/CPackConfig.cmake").find("set(CPACK_PACKAGE_NAME \"game-of-ours\")"),
              std::string::npos);
}

}  // namespace
