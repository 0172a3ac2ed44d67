// grix-view as a user runs it: its exit statuses, what goes to which stream,
// and that a refused input leaves no file behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/golden_sprite.h"
#include "support/process_runner.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// "使用法：grix-view [-w 横幅] [-o 出力.bmp] ファイル" and CR LF.
const std::string kUsageLine =
    "\x8e\x67\x97\x70\x96\x40\x81\x46grix-view [-w \x89\xa1\x95\x9d] [-o \x8f\x6f\x97\xcd.bmp] "
    "\x83\x74\x83\x40\x83\x43\x83\x8b\r\n";

std::string as_string(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

std::string read_text(const std::string& path) { return as_string(read_file(path)); }

std::vector<unsigned char> bytes_of(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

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
        {}, {"-x", psp}, {psp, psp}, {"-w", "abc", psp}, {psp, "-o"}, {"--output"},
    };
    for (const auto& args : cases) {
        ProcessResult r = view(args);
        const std::string shown = args.empty() ? "(none)" : args[0];
        EXPECT_EQ(r.exit_status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        ASSERT_GE(r.err.size(), kUsageLine.size()) << shown;
        EXPECT_EQ(r.err.substr(r.err.size() - kUsageLine.size()), kUsageLine) << shown;
    }
}

TEST_F(ViewCli, RefusedInputWritesNothing) {
    TestBmp bmp;
    bmp.width = 8;
    bmp.height = 8;
    bmp.bit_count = 4;
    std::vector<unsigned char> pgd_short = bytes_of(std::string("PMBP\x1a\0\0\0\x02\x01\x08\0\x02\0\0\0\x06\0\0\0", 20));
    struct Case {
        const char* what;
        std::string name;  // empty: the file is not made
        std::vector<unsigned char> bytes;
        std::vector<std::string> extra;
        int status;
    };
    const std::vector<Case> cases = {
        {"missing file", "", {}, {}, 12},
        {"a BMP", "a.bmp", make_bmp(bmp), {}, 16},
        {"a BMP named .pgd", "a.pgd", make_bmp(bmp), {}, 16},
        {"empty .pgd", "e.pgd", {}, {}, 16},
        {".pgd without its data", "t.pgd", pgd_short, {}, 17},
        {".pid of 255 bytes", "i.pid", std::vector<unsigned char>(255, 0), {}, 17},
        {".psp without -w", "s.psp", golden_sprite_psp(), {}, 18},
        {".psp with -w 12", "s.psp", golden_sprite_psp(), {"-w", "12"}, 18},
        {".psp with the wrong width", "s.psp", golden_sprite_psp(), {"-w", "24"}, 17},
        {"C text without braces", "x.c", bytes_of("//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[x.pid]\r\n"), {}, 16},
    };
    for (const Case& c : cases) {
        const std::string input = c.name.empty() ? scratch_.file("missing.pgd") : put(c.name, c.bytes);
        const std::string bmp_out = scratch_.file("out.bmp");
        std::vector<std::string> args = c.extra;
        args.insert(args.end(), {"-o", bmp_out, input});
        ProcessResult r = view(args);
        EXPECT_EQ(r.exit_status, c.status) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_FALSE(r.err.empty()) << c.what;
        EXPECT_EQ(r.err.substr(r.err.size() - 2), "\r\n") << c.what;
        EXPECT_FALSE(fs::exists(bmp_out)) << c.what;
        // The same without -o draws nothing either.
        std::vector<std::string> plain = c.extra;
        plain.push_back(input);
        r = view(plain);
        EXPECT_EQ(r.exit_status, c.status) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}

TEST_F(ViewCli, InputThatIsAFolderCannotBeRead) {
    fs::create_directory(scratch_.file("d.pgd"));
    ProcessResult r = view({scratch_.file("d.pgd")});
    EXPECT_EQ(r.exit_status, 12);
    EXPECT_EQ(r.out, "");
}

TEST_F(ViewCli, BmpThatCannotBeCreated) {
    const std::string psp = put("s.psp", golden_sprite_psp());
    fs::create_directory(scratch_.file("taken.bmp"));
    for (const std::string& output : {scratch_.file("no/such/out.bmp"), scratch_.file("taken.bmp")}) {
        ProcessResult r = view({"-w", "16", "-o", output, psp});
        EXPECT_EQ(r.exit_status, 13) << output;
        EXPECT_EQ(r.out, "") << output;
        EXPECT_FALSE(r.err.empty()) << output;
    }
    EXPECT_FALSE(fs::exists(scratch_.file("no")));
    EXPECT_TRUE(fs::is_directory(scratch_.file("taken.bmp")));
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
