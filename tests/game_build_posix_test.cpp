// The game builds of docs/game-builds.md, taken from the page as they
// stand: its Makefile, its CMake snippet and its FetchContent project turn
// art/*.png into build/gfx/*.c and .h with --output-dir and --header, and a
// game that includes the headers and uses the sizes builds, links and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/png_builder.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The fenced block that follows the page's marker comment.
std::string page_block(const std::string& marker) {
    const std::string readme = read_text(fs::path(GRIX_SOURCE_DIR) / "docs/game-builds.md");
    const std::size_t at = readme.find("<!-- game build: " + marker + " -->");
    if (at == std::string::npos) return "";
    const std::size_t fence = readme.find("```", at);
    const std::size_t body = readme.find('\n', fence) + 1;
    const std::size_t end = readme.find("\n```", body);
    return readme.substr(body, end - body + 1);
}

// A sprite in the four greys, w x h pixels.
std::string sprite_png(std::uint32_t width, std::uint32_t height) {
    TestPng png;
    png.width = width;
    png.height = height;
    png.bit_depth = 2;
    png.palette = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
    for (std::uint32_t i = 0; i < width * height; ++i) png.samples.push_back(static_cast<std::uint16_t>(i % 4));
    return text_of(make_png(png));
}

// The game: it includes every header by its picture's name, checks the sizes
// where the compiler sees them and touches each array.
const char* const kMain =
    "#include \"hero.h\"\n"
    "#include \"coin.h\"\n"
    "#include \"1up.h\"\n"
    "_Static_assert(HERO_WIDTH == 16 && HERO_HEIGHT == 16 && HERO_SIZE == 96, \"hero\");\n"
    "_Static_assert(COIN_SIZE == 24 && sizeof coin == COIN_SIZE, \"coin\");\n"
    "_Static_assert(IMG_1UP_WIDTH == 16 && IMG_1UP_HEIGHT == 8 && sizeof img_1up == 48, \"1up\");\n"
    "int main(void) {\n"
    "    unsigned sum = 0;\n"
    "    unsigned i;\n"
    "    for (i = 0; i < HERO_SIZE; ++i) sum += hero[i];\n"
    "    return sum > 0 && coin[0] == coin[0] && img_1up[0] == img_1up[0] ? 0 : 1;\n"
    "}\n";

class GameBuild : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_tool("make") || !have_tool("cc") || !have_tool("cmake")) GTEST_SKIP() << "make, cc or cmake is missing";
        root_ = make_temp_folder();
        write_text(root_ / "art/hero.png", sprite_png(16, 16));
        write_text(root_ / "art/coin.png", sprite_png(8, 8));
        write_text(root_ / "art/1up.png", sprite_png(16, 8));
        write_text(root_ / "main.c", kMain);
    }
    void TearDown() override {
        if (!root_.empty()) remove_temp_folder(root_);
    }

    ProcessResult shell(const std::string& line) {
        return run_process("bash", {"-c", line}, root_.string(), {{"LC_ALL", "C"}});
    }

    void expect_gfx(const fs::path& gfx) {
        for (const char* name : {"hero", "coin", "1up"}) {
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
    ASSERT_NE(makefile.find("--output-dir=build/gfx"), std::string::npos) << "docs/game-builds.md has no game build Makefile";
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

TEST_F(GameBuild, TheCMakeSnippet) {
    const std::string snippet = page_block("CMake");
    ASSERT_NE(snippet.find("--output-dir=${GFX_DIR}"), std::string::npos) << "docs/game-builds.md has no game build snippet";
    write_text(root_ / "CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\nproject(game C)\n"
                                         "set(CMAKE_C_STANDARD 11)\n" + snippet);
    ProcessResult run = shell("cmake -S . -B build -DGRIX='" GRIX_BINARY "' >/dev/null && cmake --build build");
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_gfx(root_ / "build/gfx");
    EXPECT_EQ(shell("./build/game").exit_status, 0);
}

// grix's own source, built inside the game's build: the custom commands run
// the grix target just built, so no grix need be installed.
TEST_F(GameBuild, TheFetchContentProject) {
    const std::string project = page_block("FetchContent");
    ASSERT_NE(project.find("FetchContent_MakeAvailable(grix)"), std::string::npos)
        << "docs/game-builds.md has no FetchContent project";
    write_text(root_ / "CMakeLists.txt", project);
    fs::create_directories(root_ / "third_party");
    fs::create_directory_symlink(GRIX_SOURCE_DIR, root_ / "third_party/grix");
    ProcessResult run = shell("cmake -S . -B build >/dev/null && cmake --build build -j4 >/dev/null");
    ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
    expect_gfx(root_ / "build/gfx");
    EXPECT_EQ(shell("./build/game").exit_status, 0);
    EXPECT_TRUE(fs::exists(root_ / "build/_deps/grix-build/grix")) << "the game's build made no grix of its own";
}

}  // namespace
