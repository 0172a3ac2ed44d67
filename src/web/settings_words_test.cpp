#include "web/settings_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

std::string words_of(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    JsonText json;
    write_settings_words_json(&json, static_cast<int>(arguments.size()), argv.data());
    return std::string(json.text(), json.size());
}

bool write_text(const std::string& path, const std::string& text) {
    return write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

// The words of the lines that match, in the file's order, unquoted; the
// command line's own are the page's to add.
TEST(SettingsWords, GivesTheOptionsOfEveryLineThatMatchesTheInputInOrder) {
    ScratchDir dir;
    ASSERT_TRUE(write_text(dir.file("hero.bmp"), "BM"));
    ASSERT_TRUE(write_text(dir.file("other.bmp"), "BM"));
    ASSERT_TRUE(write_text(dir.file("assets.grix"),
                           "# the game's art\n"
                           "*.bmp   -s -h   # all of them\n"
                           "icons/*.bmp -i\n"
                           "hero*   --sheet=16x16\n"
                           "hero.bmp \"--name=hero_art\"\n"
                           "*.BMP   --header\n"));
    const std::string settings = "--settings=" + dir.file("assets.grix");
    EXPECT_EQ(words_of({"grix", settings, "-m", dir.file("hero.bmp")}),
              "[\"-s\",\"-h\",\"--sheet=16x16\",\"--name=hero_art\",\"--header\"]");
    EXPECT_EQ(words_of({"grix", settings, dir.file("other.bmp")}), "[\"-s\",\"-h\",\"--header\"]");
    // An input no line matches; a run without settings, with a pattern, or
    // whose file is refused.
    EXPECT_EQ(words_of({"grix", settings, "-"}), "[]");
    EXPECT_EQ(words_of({"grix", "-s", dir.file("hero.bmp")}), "null");
    EXPECT_EQ(words_of({"grix", settings, dir.file("*.bmp")}), "null");
    ASSERT_TRUE(write_text(dir.file("bad.grix"), "*.bmp --sheat=16x16\n"));
    EXPECT_EQ(words_of({"grix", "--settings=" + dir.file("bad.grix"), dir.file("hero.bmp")}), "null");
}
