/*
 * Checks write_source_file through real files in a scratch directory. The tests compare the exact
 * text in both number forms, then cover how the .c path is derived, empty input and paths that
 * cannot be created. Each passes a binary's path and reads the .c file beside it, since the binary
 * itself must be neither created nor changed.
 */
#include "output/source_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kExample = {0x50, 0x4D, 0x42, 0x50, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00,
                        0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x40, 0x01, 0x80, 0x00};

// Everything not set here keeps its zero value, so no --name, --header or "-" output comes into
// play and the text goes to a file.
ConvertOptions form(std::uint8_t output_form) {
    ConvertOptions options{};
    options.mode = Mode::pgd_1bit;
    options.output_form = static_cast<OutputForm>(output_form);
    return options;
}

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(WriteSourceFile, WritesTheCFileBesideTheOutputPathOnly) {
    ScratchDir dir;
    const std::string pgd = dir.file("foo.pgd");
    const std::string c_file = dir.file("foo.c");
    ASSERT_TRUE(write_file(pgd, {9, 9, 9}));          // stays as it is
    // At 5000 bytes it is longer than either expected text, so a tail left over from the old file
    // would fail the comparison.
    ASSERT_TRUE(write_file(c_file, Bytes(5000, 'x')));  // is overwritten
    const std::string head =
        "//\x83\x6F\x83\x43\x83\x69\x83\x8A\x83\x66\x81\x5B\x83\x5E[foo.pgd]\r\n"  // //バイナリデータ[foo.pgd]
        "//SIZE[24 byte]\r\n\r\n\r\nconst unsigned char foo[] = {\r\n";
    struct Case {
        std::uint8_t output_form;
        std::string text;
    };
    const Case cases[] = {
        {1, head + "\t 80,  77,  66,  80,  24,   0,   0,   0,   1,   0,  16,   0,   2,   0,   0,   0, \r\n"
                   "\t  4,   0,   0,   0,  64,   1, 128,   0\r\n};\r\n"},
        {2, head + "\t0x50, 0x4d, 0x42, 0x50, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x02, 0x00, 0x00, 0x00, \r\n"
                   "\t0x04, 0x00, 0x00, 0x00, 0x40, 0x01, 0x80, 0x00\r\n};\r\n"},
    };
    // The head is 79 bytes. In decimal a full row is a tab, sixteen 5-byte items and CR LF, 83
    // bytes; the half row lacks its last separator, 41; the closing line is 4: 79 + 83 + 41 + 4 =
    // 207. Hex items are one byte wider, so the rows take 99 and 49, which makes 231.
    ASSERT_EQ(cases[0].text.size(), 207u);
    ASSERT_EQ(cases[1].text.size(), 231u);
    for (const Case& c : cases) {
        EXPECT_EQ(write_source_file(pgd.c_str(), kExample.data(), 24, form(c.output_form)), STATUS_OK);
        EXPECT_EQ(text_of(read_file(c_file)), c.text);
        EXPECT_EQ(read_file(pgd), (Bytes{9, 9, 9}));
    }
}

// Two inputs that differ only in extension share one pic.c, so the second write replaces the
// first, and the bracketed name tells which came last. The dot in sub.dir must not be mistaken for
// the start of the extension.
TEST(WriteSourceFile, TheSourcePathDependsOnlyOnTheBaseName) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path / "sub.dir");
    const std::string icon = dir.file("sub.dir/pic.pid");
    const std::string pgd = dir.file("sub.dir/pic.pgd");
    const Bytes data(256, 0);
    EXPECT_EQ(write_source_file(icon.c_str(), data.data(), 256, form(1)), STATUS_OK);
    EXPECT_NE(text_of(read_file(dir.file("sub.dir/pic.c"))).find("[pic.pid]"), std::string::npos);
    EXPECT_EQ(write_source_file(pgd.c_str(), data.data(), 20, form(1)), STATUS_OK);
    EXPECT_NE(text_of(read_file(dir.file("sub.dir/pic.c"))).find("[pic.pgd]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(icon));
    EXPECT_FALSE(std::filesystem::exists(pgd));
}

// A null pointer is accepted with a count of 0; no row is written, so the closing brace directly
// follows the opening line.
TEST(WriteSourceFile, AnEmptySpriteStillClosesItsArray) {
    ScratchDir dir;
    const std::string psp = dir.file("s.psp");
    EXPECT_EQ(write_source_file(psp.c_str(), nullptr, 0, form(2)), STATUS_OK);
    EXPECT_EQ(text_of(read_file(dir.file("s.c"))),
              "//\x83\x6F\x83\x43\x83\x69\x83\x8A\x83\x66\x81\x5B\x83\x5E[s.psp]\r\n//SIZE[0 byte]\r\n\r\n\r\n"
              "const unsigned char s[] = {\r\n};\r\n");
}

TEST(WriteSourceFile, ASourcePathThatCannotBeMadeIsStatus13) {
    ScratchDir dir;
    // A directory already holds the name of the .c file, so no file can be put there; the last
    // check makes sure the failed write left it in place.
    std::filesystem::create_directory(dir.path / "taken.c");
    const std::string taken = dir.file("taken.pgd");
    const std::string missing = dir.file("missing/foo.pgd");
    // 259 bytes without an extension: with ".c" the path no longer fits.
    std::string no_room;
    while (no_room.size() < 200) no_room += "long/";
    // The loop stops at exactly 200 bytes, forty times "long/", so 59 letters are added here.
    no_room += std::string(259 - no_room.size(), 'n');
    for (const std::string& path : {taken, missing, no_room}) {
        EXPECT_EQ(write_source_file(path.c_str(), kExample.data(), 24, form(1)), STATUS_CANNOT_CREATE) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "taken.c"));
}

}  // namespace
