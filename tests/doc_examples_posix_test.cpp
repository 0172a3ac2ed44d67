// The shell examples of README.md and docs/*.md run as they stand, and the
// pages hold together: every page is linked from the README, and every
// relative link names a file and a heading that exist. docs/hacking.md
// gives the marks a block may carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/png_builder.h"
#include "support/source_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GRIX_SOURCE_DIR;

// A page or a file of the source tree, by its path inside it.
std::string read_text(const std::string& relative) { return read_source_file(relative).value_or(""); }

// The README first, then the pages, by name.
std::vector<std::string> page_names() {
    std::vector<std::string> pages;
    for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back("docs/" + entry.path().filename().string());
    }
    std::sort(pages.begin(), pages.end());
    pages.insert(pages.begin(), "README.md");
    return pages;
}

struct Block {
    std::string page;
    int line = 0;          // of the opening fence, from 1
    std::string language;  // the fence's tag
    std::string mark;      // the HTML comment on the line before the fence, without <!-- -->
    std::string body;
    std::string output;    // a text block right after a sh block: what it prints
    // The blocks marked "file: NAME" above this one on its page, each
    // written as NAME into its folder before it runs.
    std::vector<std::pair<std::string, std::string>> files;
};

// A failed case names its block by where it stands, not by its bytes.
void PrintTo(const Block& block, std::ostream* out) { *out << block.page << ":" << block.line; }

std::vector<Block> blocks_of(const std::string& page) {
    const std::vector<std::string> lines = text_lines(read_text(page));
    std::vector<Block> blocks;
    std::size_t after_block = 0;  // the line after the last closing fence, for a text block's owner
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("```", 0) != 0) continue;
        Block block;
        block.page = page;
        block.line = static_cast<int>(i + 1);
        block.language = lines[i].substr(3);
        if (i > 0 && lines[i - 1].rfind("<!--", 0) == 0) {
            const std::string& comment = lines[i - 1];
            const std::size_t end = comment.find("-->");
            block.mark = comment.substr(4, end == std::string::npos ? std::string::npos : end - 4);
            block.mark.erase(0, block.mark.find_first_not_of(' '));
            block.mark.erase(block.mark.find_last_not_of(' ') + 1);
        }
        std::size_t j = i + 1;
        for (; j < lines.size() && lines[j].rfind("```", 0) != 0; ++j) block.body += lines[j] + "\n";
        bool follows = !blocks.empty() && blocks.back().language == "sh";
        for (std::size_t k = after_block; follows && k < i; ++k) follows = lines[k].empty();
        if (block.language == "text" && follows) blocks.back().output = block.body;
        if (!blocks.empty()) block.files = blocks.back().files;
        if (block.mark.rfind("file:", 0) == 0) {
            const std::string name = block.mark.substr(block.mark.find_first_not_of(' ', 5));
            std::erase_if(block.files, [&](const auto& file) { return file.first == name; });
            block.files.push_back({name, block.body});
        }
        blocks.push_back(block);
        i = j;
        after_block = j + 1;
    }
    return blocks;
}

bool is_shell(const Block& block) { return block.language == "sh" || block.language == "console"; }
bool marked_not_run(const Block& block) { return block.mark.rfind("not run:", 0) == 0; }

std::vector<Block> shell_blocks() {
    std::vector<Block> shell;
    for (const std::string& page : page_names()) {
        for (const Block& block : blocks_of(page)) {
            if (is_shell(block)) shell.push_back(block);
        }
    }
    return shell;
}

// A block marked not run is no test: its reason stands in the page, and a
// skipped test of each would fill the summary of skipped tests with them.
std::vector<Block> runnable_blocks() {
    std::vector<Block> runnable = shell_blocks();
    std::erase_if(runnable, marked_not_run);
    return runnable;
}

// ImageMagick's convert, not another program of that name.
bool have_imagemagick() {
    const ProcessResult run = run_process("bash", {"-c", "convert -version"}, ".", {});
    return run.exit_status == 0 && run.out.find("ImageMagick") != std::string::npos &&
           run.out.find("not installed") == std::string::npos;
}

// The tools a block's "needs:" mark names that are missing, or "".
std::string missing_tools(const std::string& mark) {
    if (mark.rfind("needs:", 0) != 0) return "";
    std::istringstream words(mark.substr(6));
    std::string tool;
    std::string missing;
    while (words >> tool) {
        const bool there = tool == "ImageMagick" ? have_imagemagick() : have_tool(tool.c_str());
        if (!there) missing += (missing.empty() ? "" : ", ") + tool;
    }
    return missing;
}

std::vector<std::uint8_t> indexed_png(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                                      const std::vector<std::uint16_t>& samples) {
    TestPng png;
    png.width = width;
    png.height = height;
    png.bit_depth = depth;
    png.palette = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000, 0xFF00FF};
    // Index 4 is transparent by its alpha too, as a pixel editor saves it.
    png.palette_alpha = {255, 255, 255, 255, 0};
    png.samples = samples;
    return make_png(png);
}

// A sheet of 4 x 2 cells of 16 x 16 whose second cell is transparent.
std::vector<std::uint8_t> sheet_png() {
    std::vector<std::uint16_t> samples;
    for (std::uint32_t y = 0; y < 32; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            const bool empty = y < 16 && x >= 16 && x < 32;
            samples.push_back(static_cast<std::uint16_t>(empty ? 4 : (x + y) % 4));
        }
    }
    return indexed_png(64, 32, 4, samples);
}

// A picture of many colours, as a photograph has.
std::vector<std::uint8_t> photo_png(std::uint32_t side) {
    TestPng png;
    png.width = side;
    png.height = side;
    png.colour_type = 2;
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            png.samples.push_back(static_cast<std::uint16_t>(x * 255 / side));
            png.samples.push_back(static_cast<std::uint16_t>(y * 255 / side));
            png.samples.push_back(static_cast<std::uint16_t>((x * y) % 256));
        }
    }
    return make_png(png);
}

// The files the examples name, in a fresh folder.
void lay_out_examples(const fs::path& root) {
    const std::string sprite = read_text("examples/sprite.bmp");
    lay_out(root, {
        bytes_file("examples/sprite.bmp", sprite),
        bytes_file("hero.png", text_of(sheet_png())),
        png_file("art/hero.png", 16, 16),
        png_file("art/coin.png", 8, 8),
        png_file("tall12.png", 16, 12),
        png_file("wide.png", 100, 32),
        png_file("walk70.png", 70, 16),
        png_file("icon.png", 32, 32),
        bytes_file("title.png", text_of(photo_png(32))),
        bytes_file("logo.png", text_of(photo_png(16))),
        bmp_file("logo.bmp", 16, 16),
        bmp_file("sprites/a.bmp", 16, 16),
        bmp_file("sprites/hero.bmp", 16, 16),
        bmp_file("pics/a.bmp", 16, 8),
        bmp_file("pics/b.bmp", 8, 8),
        bmp_file("odd/a.bmp", 16, 8),
        bmp_file("odd/b.bmp", 12, 8),
        bmp_file("art/logo.bmp", 32, 32),
    });
    // grix-view's examples show files grix wrote.
    fs::create_directories(root / "icons");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-q", "-m", "sprites/hero.bmp", "sprites/logo.pgd"},
             {"-q", "-i", "icon.png", "icons/app.pid"},
             {"-q", "-s", "sprites/hero.bmp"},
             {"-q", "-s", "-h", "sprites/hero.bmp"},
         }) {
        const ProcessResult run = run_grix(root, args);
        ASSERT_EQ(run.exit_status, 0) << run.err;
    }
}

std::map<std::string, std::string> block_env() {
    const std::string path = fs::path(GRIX_BINARY).parent_path().string() + ":" +
                             fs::path(GRIX_VIEW_BINARY).parent_path().string() + ":" +
                             (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
    return {{"PATH", path}, {"LC_ALL", "C"}};
}

ProcessResult run_shell(const fs::path& root, const std::string& script) {
    std::vector<EnvVar> env;
    for (const auto& [name, value] : block_env()) env.push_back({name, value});
    return run_process("bash", {"-e", "-o", "pipefail", "-c", "exec 2>&1\n" + script}, root.string(), env);
}

// Every line of expected stands in output, in that order.
void expect_lines_in_order(const std::string& output, const std::string& expected, const std::string& what) {
    const std::vector<std::string> got = text_lines(output);
    std::size_t at = 0;
    for (const std::string& line : text_lines(expected)) {
        const auto found = std::find(got.begin() + static_cast<std::ptrdiff_t>(std::min(at, got.size())), got.end(), line);
        if (found == got.end()) {
            ADD_FAILURE() << what << " does not print, in this order:\n" << line << "\nIt printed:\n" << output;
            return;
        }
        at = static_cast<std::size_t>(found - got.begin()) + 1;
    }
}

class DocExample : public ::testing::TestWithParam<Block> {
protected:
    void TearDown() override {
        if (!root_.empty()) remove_temp_folder(root_);
    }
    fs::path root_;
};

TEST_P(DocExample, Runs) {
    const Block& block = GetParam();
    const std::string where = block.page + ":" + std::to_string(block.line);
    // The test's name says where the block is: the reason alone is told, so
    // that one reason of many blocks reads as one in the skipped tests' summary.
    const std::string missing = missing_tools(block.mark);
    if (!missing.empty()) GTEST_SKIP() << "a block that needs " << missing << ", which is missing";

    root_ = make_temp_folder();
    lay_out_examples(root_);
    if (HasFatalFailure()) return;
    for (const auto& [name, text] : block.files) lay_out(root_, {bytes_file(name, text)});

    if (block.language == "sh") {
        const ProcessResult run = run_shell(root_, block.body);
        EXPECT_EQ(run.exit_status, 0) << where << " fails:\n" << block.body << "\n" << run.out;
        expect_lines_in_order(run.out, block.output, where);
        return;
    }
    // A transcript: each "$ " line is a command, the lines after it what
    // it prints. Its status is not asked: transcripts show failures.
    std::vector<std::pair<std::string, std::string>> commands;
    for (const std::string& line : text_lines(block.body)) {
        if (line.rfind("$ ", 0) == 0) {
            commands.push_back({line.substr(2), ""});
        } else {
            ASSERT_FALSE(commands.empty()) << where << ": a transcript starts with \"$ \"";
            commands.back().second += line + "\n";
        }
    }
    for (const auto& [command, printed] : commands) {
        const ProcessResult run = run_shell(root_, command + " || true");
        expect_lines_in_order(run.out, printed, where + " (" + command + ")");
    }
}

std::string block_name(const ::testing::TestParamInfo<Block>& info) {
    std::string name = info.param.page + "_" + std::to_string(info.param.line);
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, DocExample, ::testing::ValuesIn(runnable_blocks()), block_name);

// Every shell block runs, or says why not: a mark the test does not know
// (a typo of "not run") would leave a block silently unchecked.
TEST(DocExamples, EveryShellBlockRunsOrIsMarkedWithItsReason) {
    for (const Block& block : shell_blocks()) {
        const std::string where = block.page + ":" + std::to_string(block.line);
        if (marked_not_run(block)) {
            EXPECT_NE(block.mark.find_first_not_of(' ', 8), std::string::npos) << where << " is not run, with no reason";
        } else {
            EXPECT_TRUE(block.mark.empty() || block.mark.rfind("needs:", 0) == 0)
                << where << ": unknown mark <!-- " << block.mark << " -->";
        }
    }
}

// ---- Links -----------------------------------------------------------------

// A heading's anchor as GitHub makes it: small letters, spaces to hyphens,
// other punctuation dropped; a repeated one gets -1, -2, ...
std::set<std::string> anchors_of(const std::string& page) {
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    bool in_code = false;
    for (const std::string& line : text_lines(read_text(page))) {
        if (line.rfind("```", 0) == 0) in_code = !in_code;
        if (in_code || line.empty() || line[0] != '#') continue;
        const std::size_t text = line.find_first_not_of('#');
        if (text == std::string::npos || line[text] != ' ') continue;
        std::string anchor;
        for (std::size_t i = text + 1; i < line.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (c == ' ') {
                anchor += '-';
            } else if (std::isalnum(c) != 0 || c == '-' || c == '_' || c >= 0x80) {
                anchor += static_cast<char>(std::tolower(c));
            }
        }
        const int count = seen[anchor]++;
        anchors.insert(count == 0 ? anchor : anchor + "-" + std::to_string(count));
    }
    return anchors;
}

struct Link {
    int line;
    std::string target;
};

std::vector<Link> links_of(const std::string& page) {
    std::vector<Link> links;
    bool in_code = false;
    int number = 0;
    std::string previous;
    for (const std::string& line : text_lines(read_text(page))) {
        ++number;
        if (line.rfind("```", 0) == 0) in_code = !in_code;
        if (in_code) continue;
        // A link's text may end on the line before its target.
        const std::string joined = previous + "\n" + line;
        for (std::size_t at = joined.find("]("); at != std::string::npos; at = joined.find("](", at + 2)) {
            if (at < previous.size() + 1 && joined.find(')', at) < previous.size() + 1) continue;  // the line before's own
            const std::size_t end = joined.find(')', at + 2);
            if (end == std::string::npos) continue;
            links.push_back({number, joined.substr(at + 2, end - at - 2)});
        }
        previous = line;
    }
    return links;
}

TEST(DocLinks, EveryRelativeLinkNamesAFileAndHeadingThatExist) {
    for (const std::string& page : page_names()) {
        for (const Link& link : links_of(page)) {
            const std::string& target = link.target;
            if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0)
                continue;
            const std::string where = page + ":" + std::to_string(link.line) + " links to " + target;
            const std::size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const fs::path folder = fs::path(page).parent_path();
            const std::string named = file.empty() ? page : (folder / file).lexically_normal().generic_string();
            if (!file.empty()) {
                EXPECT_TRUE(fs::exists(kSource / named)) << where << ": no such file";
            }
            if (hash != std::string::npos && named.size() > 3 && named.substr(named.size() - 3) == ".md") {
                EXPECT_TRUE(anchors_of(named).count(target.substr(hash + 1)) == 1) << where << ": no such heading";
            }
        }
    }
}

TEST(DocLinks, TheReadmeLinksEveryPage) {
    std::set<std::string> linked;
    for (const Link& link : links_of("README.md")) linked.insert(link.target.substr(0, link.target.find('#')));
    for (const std::string& page : page_names()) {
        if (page == "README.md") continue;
        EXPECT_TRUE(linked.count(page) == 1) << "README.md does not link to " << page;
    }
}

}  // namespace
