/*
 * Runs the naming functions on tables of names and compares the results byte for byte. The worked
 * examples pass each row through complete_pattern, make_input_path and make_output_path in that
 * order, and the PathParts filled by the first call feed the other two. Where a name splits
 * depends on the code page, so those tests set it before the first call. Entries and written paths
 * are plain strings in the tables; no folder is searched and no picture is converted.
 */
#include "batch/output_naming.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

// The mode number is cast straight to Mode, so a row must use a number the enum has. The copy does
// not check the length: output_name must fit its field with the terminator.
ConvertOptions options_for(unsigned mode, const char* output_name) {
    ConvertOptions options{};
    options.mode = static_cast<Mode>(mode);
    std::strcpy(options.output_name, output_name);
    return options;
}

TEST(OutputNaming, WorkedExamples) {
    struct Case {
        const char* input_name;
        const char* output_name;
        unsigned mode;
        std::uint32_t code_page;
        const char* pattern;
        // The bare name a search would report, without its folder; make_input_path puts the
        // pattern's drive and directory in front.
        const char* entry;
        const char* input_path;
        const char* output_path;
    };
    // An output name borrows only the parts it lacks. With the input C:\pics\a.bmp, "sub\b" has a
    // directory but no drive and becomes C:sub\b.pgd, while "D:b" has a drive but no directory and
    // becomes D:\pics\b.pgd.
    const Case cases[] = {
        {"a", "", 3, 0, "a.bmp", "a.bmp", "a.bmp", "a.pgd"},
        {"pics/*.bmp", "", 1, 0, "pics/*.bmp", "x.bmp", "pics/x.bmp", "pics/x.pgd"},
        {"pics/*.bmp", "", 1, 0, "pics/*.bmp", "Y.BMP", "pics/Y.BMP", "pics/Y.pgd"},
        {"pics/*", "", 2, 0, "pics/*.bmp", "a.bmp", "pics/a.bmp", "pics/a.pgd"},
        {"C:\\img\\icon", "", 4, 0, "C:\\img\\icon.bmp", "icon.bmp", "C:\\img\\icon.bmp", "C:\\img\\icon.pid"},
        {"C:a", "", 1, 0, "C:a.bmp", "a.bmp", "C:a.bmp", "C:a.pgd"},
        {"pics.old\\img", "", 3, 0, "pics.old\\img.bmp", "img.bmp", "pics.old\\img.bmp", "pics.old\\img.pgd"},
        {"pics/a.b.bmp", "", 5, 0, "pics/a.b.bmp", "a.b.bmp", "pics/a.b.bmp", "pics/a.b.psp"},
        {"pics\\a.bmp", "out", 3, 0, "pics\\a.bmp", "a.bmp", "pics\\a.bmp", "pics\\out.pgd"},
        {"pics\\a.bmp", "out.bin", 5, 0, "pics\\a.bmp", "a.bmp", "pics\\a.bmp", "pics\\out.psp"},
        {"a.bmp", "b.", 4, 0, "a.bmp", "a.bmp", "a.bmp", "b.pid"},
        {"C:\\pics\\a.bmp", "sub\\b", 2, 0, "C:\\pics\\a.bmp", "a.bmp", "C:\\pics\\a.bmp", "C:sub\\b.pgd"},
        {"C:\\pics\\a.bmp", "D:b", 2, 0, "C:\\pics\\a.bmp", "a.bmp", "C:\\pics\\a.bmp", "D:\\pics\\b.pgd"},
        {"pics\\a.bmp", "\\out\\b", 3, 0, "pics\\a.bmp", "a.bmp", "pics\\a.bmp", "\\out\\b.pgd"},
        {"pics/a.bmp", "sub/", 3, 0, "pics/a.bmp", "a.bmp", "pics/a.bmp", "sub/.pgd"},
        {"\x95\x5c.bmp", "out", 3, 932, "\x95\x5c.bmp", "\x95\x5c.bmp", "\x95\x5c.bmp", "out.pgd"},
        // The same name without lead bytes: 5C ends a directory.
        {"\x95\x5c.bmp", "out", 3, 0, "\x95\x5c.bmp", ".bmp", "\x95\x5c.bmp", "\x95\x5cout.pgd"},
        // Further naming rules.
        {"readme.", "", 1, 0, "readme.", "readme", "readme", "readme.pgd"},
        {"a.", "", 3, 0, "a.", "a.", "a.", "a.pgd"},
        {"pics/", "", 3, 0, "pics/.bmp", ".bmp", "pics/.bmp", "pics/.pgd"},
        {"*", "", 3, 0, "*.bmp", "a.BMP", "a.BMP", "a.pgd"},
        {"\x95\x5c\\*", "", 5, 932, "\x95\x5c\\*.bmp", "a.bmp", "\x95\x5c\\a.bmp", "\x95\x5c\\a.psp"},
    };
    for (const Case& c : cases) {
        // Must come before the name is split: under 932 the byte 5C after 95 is the second half of
        // a character, under 0 it is a separator.
        platform_set_code_page(c.code_page);
        char pattern[NAME_FIELD];
        PathParts parts;
        // Asserted, not just expected, because the later steps of the row read parts.
        ASSERT_TRUE(complete_pattern(c.input_name, pattern, &parts)) << c.input_name;
        EXPECT_STREQ(pattern, c.pattern) << c.input_name;
        char input_path[NAME_FIELD];
        ASSERT_TRUE(make_input_path(parts, c.entry, input_path)) << c.input_name;
        EXPECT_STREQ(input_path, c.input_path) << c.input_name;
        char output_path[NAME_FIELD];
        ASSERT_TRUE(make_output_path(options_for(c.mode, c.output_name), parts, input_path, output_path))
            << c.input_name;
        EXPECT_STREQ(output_path, c.output_path) << c.input_name << " -> " << c.output_name;
    }
    // The last row leaves 932 set; later tests must not inherit it.
    platform_set_code_page(0);
}

TEST(OutputNaming, ModeExtensions) {
    EXPECT_STREQ(mode_extension(Mode::pgd_1bit), ".pgd");
    EXPECT_STREQ(mode_extension(Mode::pgd_2bit), ".pgd");
    EXPECT_STREQ(mode_extension(Mode::pgd_2bit_mask), ".pgd");
    EXPECT_STREQ(mode_extension(Mode::pid_icon), ".pid");
    EXPECT_STREQ(mode_extension(Mode::psp_sprite), ".psp");
}

// 259 bytes and the terminator fit; one byte more is refused, never cut.
TEST(OutputNaming, PathsThatDoNotFitAreRefused) {
    platform_set_code_page(0);
    // 201 bytes with the separator; the lengths below are worked out from this.
    const std::string dir = std::string(200, 'd') + "/";
    char pattern[NAME_FIELD];
    PathParts parts;
    ASSERT_TRUE(complete_pattern((dir + "*").c_str(), pattern, &parts));

    char path[NAME_FIELD];
    // 54 letters and ".bmp" make 58 bytes, and 201 + 58 = 259.
    const std::string fits = std::string(259 - dir.size() - 4, 'f') + ".bmp";
    EXPECT_TRUE(make_input_path(parts, fits.c_str(), path));
    EXPECT_EQ(std::strlen(path), 259u);
    // The directory is already copied when the entry proves too long, so the empty path checked
    // next shows that no partial result stays behind.
    EXPECT_FALSE(make_input_path(parts, ("f" + fits).c_str(), path));
    EXPECT_STREQ(path, "");

    // The input path fits but its output, with a longer extension, does not.
    const std::string input = dir + std::string(259 - dir.size() - 2, 'f') + ".b";
    // The input is 201 + 56 + 2 = 259 bytes; with ".pgd" for ".b" it would be 261.
    EXPECT_FALSE(make_output_path(options_for(3, ""), parts, input.c_str(), path));
    EXPECT_STREQ(path, "");
    // An output name of its own that lands in the pattern's long directory.
    EXPECT_FALSE(make_output_path(options_for(3, std::string(60, 'o').c_str()), parts,
                                  (dir + "a.bmp").c_str(), path));
    // 201 + 54 + 4 = 259 just fits, where the 60 letters above gave 265.
    EXPECT_TRUE(make_output_path(options_for(3, std::string(54, 'o').c_str()), parts,
                                 (dir + "a.bmp").c_str(), path));
    EXPECT_EQ(std::strlen(path), 259u);

    // A base name longer than a part can hold is refused, not cut to fit.
    const std::string long_name(256, 'n');
    // The pattern parts of "x.bmp" add no directory, so the length of the name alone causes the
    // refusal.
    EXPECT_FALSE(make_output_path(options_for(3, ""), split_path("x.bmp"), long_name.c_str(), path));
}

}  // namespace

// An output name's own extension that the written file does not bear is
// told; a name without one, or with the one written, is not.
TEST(OutputNaming, ReplacedExtensions) {
    struct Case {
        const char* output_name;
        const char* written;
        bool replaced;
    };
    // A dot counts only in the last part of the name: "a.b\out" has no extension, and the lone dot
    // of "b." is not one either.
    const Case cases[] = {
        {"", "a.pgd", false},
        {"out", "out.pgd", false},
        {"out.pgd", "out.pgd", false},
        {"out.bin", "out.psp", true},
        {"out.bin", "out.c", true},
        {"out.c", "out.c", false},
        {"dir/", "dir/.pgd", false},
        {"b.", "b.pid", false},
        {"a.b\\out", "a.b\\out.pid", false},
        // Two names on POSIX; the system's folding is not grix's to assume.
        {"out.PGD", "out.pgd", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(output_extension_replaced(options_for(3, c.output_name), c.written), c.replaced) << c.output_name;
    }
}
