// grix-view as a user runs it: what goes to which stream, a folder given as
// a file, the kind of file -o writes, and the golden sprite drawn, read from
// its C text and written as a BMP. Its refusals, each with the line that
// names the file and no file left behind, are golden-case folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/golden_sprite.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"
#include "support/process_runner.h"
#include "support/scratch_dir.h"
#include "support/view_failure.h"
#include "view/view_texts.h"

namespace {

namespace fs = std::filesystem;

// Copies byte for byte, zeros and bytes above 0x7F included, so a comparison of two such strings
// is a comparison of the files themselves.
std::string as_string(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

std::string read_text(const std::string& path) { return as_string(read_file(path)); }

void expect_failure(const ProcessResult& r, Status status, const std::string& english_line) {
    expect_view_failure(r, status, english_line);
}

// GoogleTest builds a new fixture for each test, so no file of one test is seen by another. Within
// one test the folder is shared by all its runs, and cases in a loop can meet what an earlier case
// left there.
class ViewCli : public ::testing::Test {
protected:
    // Returns the full path, but view() runs in the same folder, so the bare name works too. The
    // failure tests pass the bare name, because the expected line begins with the name as it was
    // given. The check is an EXPECT, since an ASSERT cannot stand in a function that returns a
    // value.
    std::string put(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = scratch_.file(name);
        EXPECT_TRUE(write_file(path, bytes));
        return path;
    }

    // Runs in the scratch folder, in a plain locale: messages come as bytes.
    ProcessResult view(const std::vector<std::string>& args) {
        ProcessResult r = run_process(GRIX_VIEW_BINARY, args, scratch_.path.string(), {{"LC_ALL", "C"}});
        EXPECT_TRUE(r.started);
        return r;
    }

    ScratchDir scratch_;
};

TEST_F(ViewCli, HelpAndVersionGoToStandardOutput) {
    for (const char* flag : {"-h", "--help"}) {
        ProcessResult r = view({flag});
        EXPECT_EQ(status_of(r), Status::ok) << flag;
        EXPECT_NE(r.out.find("grix-view [-w"), std::string::npos) << flag;
        EXPECT_EQ(r.err, "") << flag;
    }
    ProcessResult r = view({"--version"});
    EXPECT_EQ(status_of(r), Status::ok);
    EXPECT_EQ(r.out.rfind("grix-view ", 0), 0u);
    EXPECT_EQ(r.err, "");
}

// A wrong command line and the inputs grix-view refuses are golden-case
// folders (tests/cases/view_usage_*, view_refused_*).

TEST_F(ViewCli, InputThatIsAFolderCannotBeRead) {
    fs::create_directory(scratch_.file("d.pgd"));
    ProcessResult r = view({"d.pgd"});
    EXPECT_EQ(r.out, "");
    expect_failure(r, Status::cannot_read, "d.pgd: a folder\n");
}

// An output that cannot be written, and the PNG that cannot hold no pixels,
// are golden-case folders (tests/cases/view_cannot_create_*, view_*_no_pixels).

// --help says -o writes a PNG for a name ending in .png, in any case, and a
// 4-bit BMP for any other: each claim as it happens.
TEST_F(ViewCli, OutputKindFollowsTheName) {
    const std::string help = view({"--help"}).out;
    EXPECT_NE(help.find(".png"), std::string::npos);
    EXPECT_NE(help.find("PNG"), std::string::npos);
    // In the language grix-view's help takes in a pipe.
    EXPECT_NE(help.find(view_pipe_language() == MessageLanguage::english ? "4-bit BMP" : "4BIT-BMP"),
              std::string::npos);
    const std::string psp = put("s.psp", golden_sprite_psp());
    const std::string png_signature = "\x89PNG\r\n\x1a\n";
    struct Case {
        const char* name;
        std::string starts;
    };
    const Case cases[] = {{"s.png", png_signature}, {"S.PNG", "\x89PNG"}, {"s.bmp", "BM"}, {"s.out", "BM"},
                          {"png", "BM"}};
    for (const Case& c : cases) {
        ProcessResult r = view({"-w", "16", "-o", c.name, psp});
        ASSERT_EQ(status_of(r), Status::ok) << c.name << r.err;
        EXPECT_EQ(r.err, "") << c.name;
        const std::string file = read_text(scratch_.file(c.name));
        EXPECT_EQ(file.substr(0, c.starts.size()), c.starts) << c.name;
        fs::remove(scratch_.file(c.name));
    }
}

TEST_F(ViewCli, DrawsTheSpriteAsTheGoldenFile) {
    const std::string golden = read_text(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING);
    ASSERT_FALSE(golden.empty());
    ProcessResult r = view({"--width=16", put("s.psp", golden_sprite_psp())});
    EXPECT_EQ(status_of(r), Status::ok);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, golden);
}

TEST_F(ViewCli, ReadsTheCTextOfASprite) {
    std::string text = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[s.psp]\r\n//SIZE[48 byte]\r\n\r\n\r\n"
                       "const unsigned char s[] = {\r\n";
    const std::vector<unsigned char> psp = golden_sprite_psp();
    for (std::size_t i = 0; i < psp.size(); ++i) {
        char value[8];
        std::snprintf(value, sizeof value, "0x%02x", psp[i]);
        text.append(i % 16 == 0 ? "\t" : "").append(value);
        text.append(i + 1 == psp.size() ? "\r\n};\r\n" : (i % 16 == 15 ? ", \r\n" : ", "));
    }
    const std::string golden = read_text(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING);
    ProcessResult r = view({"-w", "16", put("s.c", bytes_of(text))});
    EXPECT_EQ(status_of(r), Status::ok);
    // Same picture; only the last line tells where it came from.
    EXPECT_EQ(r.out.substr(0, r.out.rfind(".psp sprite")), golden.substr(0, golden.rfind(".psp sprite")) + "C source of a ");
}

TEST_F(ViewCli, WritesTheSpriteAsA4BitBmp) {
    const std::string out = scratch_.file("s.bmp");
    ProcessResult r = view({"-w", "16", "-o", out, put("s.psp", golden_sprite_psp())});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::vector<unsigned char> bmp = read_file(out);
    ASSERT_EQ(bmp.size(), 118u + 8u * GOLDEN_SPRITE_HEIGHT);
    const std::vector<unsigned char> indices = golden_sprite_indices();
    for (int y = 0; y < GOLDEN_SPRITE_HEIGHT; ++y) {
        const unsigned char* row = bmp.data() + 118 + 8 * (GOLDEN_SPRITE_HEIGHT - 1 - y);
        for (int x = 0; x < GOLDEN_SPRITE_WIDTH; ++x) {
            const int index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
            ASSERT_EQ(index, indices[static_cast<std::size_t>(y * GOLDEN_SPRITE_WIDTH + x)]) << x << "," << y;
        }
    }
}

}  // namespace
