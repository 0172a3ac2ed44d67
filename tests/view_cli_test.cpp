// grix-view as a user runs it: its exit statuses, what goes to which stream,
// the line that names the file of each failure, and that a refused input
// leaves no file behind.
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

// "使用法：grix-view [-w 横幅] [-o 出力] [--option ...] [--] ファイル ..." and
// the line end of standard error.
const std::string kUsageLine = error_text(
    "\x8e\x67\x97\x70\x96\x40\x81\x46grix-view [-w \x89\xa1\x95\x9d] [-o \x8f\x6f\x97\xcd] [--option ...] [--] "
    "\x83\x74\x83\x40\x83\x43\x83\x8b ...\n");

std::string as_string(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

std::string read_text(const std::string& path) { return as_string(read_file(path)); }

void expect_failure(const ProcessResult& r, Status status, const std::string& english_line) {
    expect_view_failure(r, status, english_line);
}

class ViewCli : public ::testing::Test {
protected:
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
        EXPECT_EQ(r.exit_status, 0) << flag;
        EXPECT_NE(r.out.find("grix-view [-w"), std::string::npos) << flag;
        EXPECT_EQ(r.err, "") << flag;
    }
    ProcessResult r = view({"--version"});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.out.rfind("grix-view ", 0), 0u);
    EXPECT_EQ(r.err, "");
}

TEST_F(ViewCli, WrongCommandLineGivesUsageAndStatus2) {
    const std::string psp = put("s.psp", golden_sprite_psp());
    const std::vector<std::vector<std::string>> cases = {
        {}, {"-x", psp}, {"-w", "abc", psp}, {psp, "-o"}, {"--output"}, {"--columns=0", psp}, {"--margin", psp},
    };
    for (const auto& args : cases) {
        ProcessResult r = view(args);
        const std::string shown = args.empty() ? "(none)" : args[0];
        EXPECT_EQ(status_of(r), Status::bad_option) << shown;
        EXPECT_EQ(r.out, "") << shown;
        ASSERT_GE(r.err.size(), kUsageLine.size()) << shown;
        EXPECT_EQ(r.err.substr(r.err.size() - kUsageLine.size()), kUsageLine) << shown;
    }
}

TEST_F(ViewCli, RefusedInputWritesNothingAndSaysWhy) {
    TestBmp bmp;
    bmp.width = 8;
    bmp.height = 8;
    bmp.bit_count = 4;
    std::vector<unsigned char> pgd_short = bytes_of(std::string("PMBP\x1a\0\0\0\x02\x01\x08\0\x02\0\0\0\x06\0\0\0", 20));
    const std::string source_head = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[x.pid]\r\n";
    struct Case {
        const char* what;
        std::string name;  // relative to the folder the run is in
        bool made;         // false: the file is not there
        std::vector<unsigned char> bytes;
        std::vector<std::string> extra;
        Status status;
        std::string line;  // in English, with its line feed
    };
    const std::string not_ours = "not a file grix writes (starts with 42 4D 96 00); grix-view reads .pgd, .pid, .psp "
                                 "and the C source of each\n";
    const std::vector<Case> cases = {
        {"missing file", "missing.pgd", false, {}, {}, Status::cannot_read, "missing.pgd: cannot open: no such file\n"},
        {"a BMP", "a.bmp", true, make_bmp(bmp), {}, Status::not_grix_file, "a.bmp: " + not_ours},
        {"a BMP named .pgd", "a.pgd", true, make_bmp(bmp), {}, Status::not_grix_file, "a.pgd: " + not_ours},
        {"empty .pgd", "e.pgd", true, {}, {}, Status::not_grix_file, "e.pgd: an empty file\n"},
        {".pgd without its data", "t.pgd", true, pgd_short, {}, Status::size_mismatch,
         "t.pgd: the .pgd header gives a file size of 26 bytes, but there are 20\n"},
        {".pid of 255 bytes", "i.pid", true, std::vector<unsigned char>(255, 0), {}, Status::size_mismatch,
         "i.pid: 255 bytes; a .pid is exactly 256\n"},
        {".psp without -w", "s.psp", true, golden_sprite_psp(), {}, Status::needs_width,
         "s.psp: a .psp does not hold its width: give it with -w, a multiple of 8\n"},
        {".psp with -w 12", "s.psp", true, golden_sprite_psp(), {"-w", "12"}, Status::needs_width,
         "s.psp: width 12 is not a multiple of 8 (.psp sprite)\n"},
        {".psp with the wrong width", "s.psp", true, golden_sprite_psp(), {"-w", "24"}, Status::size_mismatch,
         "s.psp: 48 bytes are not whole rows of 8 x 8 tiles at width 24 (72 bytes a row)\n"},
        {"C text without braces", "x.c", true, bytes_of(source_head), {}, Status::not_grix_file,
         "x.c: no array of values (no opening brace) after the first line\n"},
        {"C text with a broken value", "y.c", true, bytes_of(source_head + "{\r\n\t1, 2x, 3\r\n};\r\n"), {}, Status::not_grix_file,
         "y.c: the array of values is broken at line 3, column 6; values are 0 to 255, decimal or 0x hexadecimal, "
         "between commas\n"},
        // The facts of the bytes inside, said of the C text.
        {"C text of too few bytes", "z.c", true, bytes_of(source_head + "{1, 2, 3}"), {}, Status::size_mismatch,
         "z.c: 3 bytes; a .pid is exactly 256\n"},
    };
    for (const Case& c : cases) {
        if (c.made) put(c.name, c.bytes);
        std::vector<std::string> args = c.extra;
        args.insert(args.end(), {"-o", "out.bmp", c.name});
        ProcessResult r = view(args);
        EXPECT_EQ(r.out, "") << c.what;
        expect_failure(r, c.status, c.line);
        EXPECT_FALSE(fs::exists(scratch_.file("out.bmp"))) << c.what;
        // The same without -o draws nothing either.
        std::vector<std::string> plain = c.extra;
        plain.push_back(c.name);
        r = view(plain);
        EXPECT_EQ(r.out, "") << c.what;
        expect_failure(r, c.status, c.line);
    }
}

TEST_F(ViewCli, InputThatIsAFolderCannotBeRead) {
    fs::create_directory(scratch_.file("d.pgd"));
    ProcessResult r = view({"d.pgd"});
    EXPECT_EQ(r.out, "");
    expect_failure(r, Status::cannot_read, "d.pgd: a folder\n");
}

TEST_F(ViewCli, FileThatCannotBeWrittenIsNamed) {
    put("s.psp", golden_sprite_psp());
    // A .pgd of 0 x 0 pixels, which a BMP holds and a PNG cannot.
    put("empty.pgd", bytes_of(std::string("PMBP\x14\0\0\0\x02\x01\0\0\0\0\0\0\0\0\0\0", 20)));
    fs::create_directory(scratch_.file("taken.bmp"));
    struct Case {
        std::vector<std::string> args;
        Status status;
        std::string line;
    };
    const Case cases[] = {
        {{"-w", "16", "-o", "no/such/out.bmp", "s.psp"}, Status::cannot_create, "no/such/out.bmp: cannot create: no such folder\n"},
        {{"-w", "16", "-o", "no/such/out.png", "s.psp"}, Status::cannot_create, "no/such/out.png: cannot create: no such folder\n"},
        {{"-w", "16", "-o", "taken.bmp", "s.psp"}, Status::cannot_create, "taken.bmp: cannot create: a folder\n"},
        {{"-o", "e.png", "empty.pgd"}, Status::too_large, "e.png: a PNG cannot hold 0 x 0 pixels: each side is 1 to 2,147,483,647\n"},
    };
    for (const Case& c : cases) {
        ProcessResult r = view(c.args);
        EXPECT_EQ(r.out, "") << c.line;
        expect_failure(r, c.status, c.line);
    }
    EXPECT_FALSE(fs::exists(scratch_.file("no")));
    EXPECT_FALSE(fs::exists(scratch_.file("e.png")));
    EXPECT_TRUE(fs::is_directory(scratch_.file("taken.bmp")));
    // The BMP holds it.
    ProcessResult r = view({"-o", "e.bmp", "empty.pgd"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(read_file(scratch_.file("e.bmp")).size(), 118u);
}

// --help says -o writes a PNG for a name ending in .png, in any case, and a
// 4-bit BMP for any other: each claim as it happens.
TEST_F(ViewCli, OutputKindFollowsTheName) {
    const std::string help = view({"--help"}).out;
    EXPECT_NE(help.find(".png"), std::string::npos);
    EXPECT_NE(help.find("PNG"), std::string::npos);
    EXPECT_NE(help.find("4BIT-BMP"), std::string::npos);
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
        ASSERT_EQ(r.exit_status, 0) << c.name << r.err;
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
    EXPECT_EQ(r.exit_status, 0);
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
    EXPECT_EQ(r.exit_status, 0);
    // Same picture; only the last line tells where it came from.
    EXPECT_EQ(r.out.substr(0, r.out.rfind(".psp sprite")), golden.substr(0, golden.rfind(".psp sprite")) + "C source of a ");
}

TEST_F(ViewCli, WritesTheSpriteAsA4BitBmp) {
    const std::string out = scratch_.file("s.bmp");
    ProcessResult r = view({"-w", "16", "-o", out, put("s.psp", golden_sprite_psp())});
    ASSERT_EQ(r.exit_status, 0) << r.err;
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
