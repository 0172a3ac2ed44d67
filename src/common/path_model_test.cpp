/*
 * Checks splitting and joining by themselves and as a round trip, with code page 932 for
 * double-byte characters and 0 where each byte stands alone. The code page is state shared by the
 * whole process, so each test sets the one it needs before the first call and tests that choose
 * 932 go back to 0 at the end.
 */
#include "common/path_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

// A refused path fails the running test here and then comes back as an empty string.
std::string join(const PathParts& parts) {
    char out[NAME_FIELD];
    EXPECT_TRUE(make_path(parts, out));
    return out;
}

TEST(PathModel, SplitsAndJoinsBack) {
    platform_set_code_page(0);
    // The names include the edges: a directory alone, an extension alone, and a closing dot, which
    // survives because it is kept as the extension ".".
    for (const char* name : {"a.bmp", "pics/a.b.bmp", "C:\\img\\icon.bmp", "C:a.bmp", "sub/", ".bmp", "a."}) {
        EXPECT_EQ(join(split_path(name)), name) << name;
    }
}

TEST(PathModel, LeadByteHidesTrailBackslash) {
    platform_set_code_page(932);
    // If the 5C were taken for a separator, dir would hold both bytes and fname would be empty.
    PathParts parts = split_path("\x95\x5c.bmp");
    EXPECT_STREQ(parts.dir, "");
    EXPECT_STREQ(parts.fname, "\x95\x5c");
    EXPECT_STREQ(parts.ext, ".bmp");
    platform_set_code_page(0);
}

TEST(PathModel, Parts) {
    struct Case {
        const char* name;
        std::uint32_t code_page;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    // The bytes 95 5C 5C give the same directory under both code pages, since the last 5C is a
    // separator either way. The lone 95 at the end checks that the scan does not step over the
    // closing zero.
    const Case cases[] = {
        {"c:", 0, "c:", "", "", ""},
        {".bmp", 0, "", "", "", ".bmp"},
        {"a.", 0, "", "", "a", "."},
        {"pics.old\\img", 0, "", "pics.old\\", "img", ""},
        {"C:\\img\\a.b.bmp", 0, "C:", "\\img\\", "a.b", ".bmp"},
        {"x/y\\z", 0, "", "x/y\\", "z", ""},
        {"\x95\x5c\\a.bmp", 932, "", "\x95\x5c\\", "a", ".bmp"},
        {"\x95\x5c\\a.bmp", 0, "", "\x95\\\\", "a", ".bmp"},
        {"\x95\x2e", 932, "", "", "\x95\x2e", ""},  // a trail byte 2E is not a dot
        {"a.\x95", 932, "", "", "a", ".\x95"},        // a lone lead byte at the end
    };
    for (const Case& c : cases) {
        // Set for each row before the split, as neighbouring rows differ in it.
        platform_set_code_page(c.code_page);
        PathParts parts = split_path(c.name);
        EXPECT_STREQ(parts.drive, c.drive) << c.name;
        EXPECT_STREQ(parts.dir, c.dir) << c.name;
        EXPECT_STREQ(parts.fname, c.fname) << c.name;
        EXPECT_STREQ(parts.ext, c.ext) << c.name;
    }
    platform_set_code_page(0);
}

TEST(PathModel, MakePathAddsOnlyMissingSeparatorsAndDots) {
    platform_set_code_page(932);
    // The parts are written by hand because split_path never yields a drive without its colon or
    // an extension without its dot.
    struct Case {
        PathParts parts;
        const char* expected;
    };
    const Case cases[] = {
        {{"Q", "", "f", ""}, "Q:f"},
        {{"", "dir", "f", "txt"}, "dir\\f.txt"},
        {{"", "dir/", "f", ".txt"}, "dir/f.txt"},
        {{"", "\x95\x5c", "f", ".c"}, "\x95\x5c\\f.c"},  // 表 is not a separator
    };
    for (const Case& c : cases) EXPECT_EQ(join(c.parts), c.expected) << c.expected;
    platform_set_code_page(0);
}

TEST(PathModel, PartsAreCutWholeCharactersOnlyAndLongPathsRefused) {
    platform_set_code_page(932);
    // 254 single bytes and then a double-byte character: the part keeps 254.
    std::string name = std::string(254, 'a') + "\x82\xA0" + ".bmp";  // あ
    EXPECT_EQ(std::strlen(split_path(name.c_str()).fname), 254u);
    platform_set_code_page(0);
    // Now 82 counts as a character of its own and fits as the 255th byte.
    EXPECT_EQ(std::strlen(split_path(name.c_str()).fname), 255u);

    // The zeroed fields supply the end of the strings that memset fills below.
    PathParts parts{};
    std::memset(parts.dir, 'd', 200);
    std::memset(parts.fname, 'f', 54);
    std::strcpy(parts.ext, ".pgd");
    char out[NAME_FIELD];
    EXPECT_TRUE(make_path(parts, out));  // 200 + "\\" + 54 + 4 = 259
    EXPECT_EQ(std::strlen(out), 259u);
    // One more byte makes 260, which leaves no room for the zero.
    parts.fname[54] = 'f';
    EXPECT_FALSE(make_path(parts, out));
    EXPECT_STREQ(out, "");
}

}  // namespace
