#include "output/c_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace {

TEST(CNames, MacroPrefixesAreCapitalsWithoutATrailingUnderscore) {
    struct Case {
        std::uint32_t code_page;
        std::string array;
        std::string prefix;
    };
    const Case cases[] = {
        {0, "hero", "HERO"},
        {0, "my_Hero2", "MY_HERO2"},
        {0, "int_", "INT"},  // INT_WIDTH, never INT__WIDTH
        {0, "a__", "A"},
        {0, "_", "_"},
        {0, "img_1up", "IMG_1UP"},
        {0, "\xE3\x83\x92" "a", "\xE3\x83\x92" "A"},  // UTF-8 bytes stay
        // Shift_JIS: a small letter as a trail byte, as in ヂ (83 61),
        // stays small, or the character would change.
        {932, "\x83\x61x", "\x83\x61X"},
        {932, "\x83\x5F", "\x83\x5F"},  // ダ: its trail byte is "_" and stays
        {0, "\x83\x61x", "\x83" "AX"},  // without code page 932 each byte alone
    };
    for (const Case& c : cases) {
        platform_set_code_page(c.code_page);
        char prefix[ARRAY_NAME_FIELD];
        macro_prefix_of(c.array.c_str(), prefix);
        EXPECT_EQ(std::string(prefix), c.prefix) << c.array << " in code page " << c.code_page;
    }
    platform_set_code_page(0);
}

TEST(CNames, CompanionNamesJoinWithOneUnderscore) {
    char name[ARRAY_NAME_FIELD];
    companion_name_of("hero", "cells", name);
    EXPECT_STREQ(name, "hero_cells");
    companion_name_of("int_", "cells", name);
    EXPECT_STREQ(name, "int_cells");
    const std::string longest(ARRAY_NAME_FIELD - 1, 'n');
    companion_name_of(longest.c_str(), "cells", name);
    EXPECT_EQ(std::string(name), longest);  // cut, never past its field
}

TEST(CNames, ArrayNamesTheOptionTakes) {
    for (const char* name : {"hero", "Hero_2", "_x", "x", "int8", "classes", "STDIN", "main2"}) {
        EXPECT_TRUE(is_array_name(name)) << name;
    }
    for (const char* name : {"", "1up", "my-hero", "my hero", "int", "class", "stdin", "main", "NULL",
                             "\xC3\xA9t\xC3\xA9", "a.b"}) {
        EXPECT_FALSE(is_array_name(name)) << name;
    }
}

// A name made from a file is always one the option would take, whatever the
// file is called: made names and given names follow one rule.
TEST(CNames, EveryNameMadeFromAnASCIIFileNameIsAnArrayName) {
    const std::string pieces[] = {"", "_", "-", "1", "a", "int", "class", "__", " ", "9z", "main", "Z"};
    for (const std::string& a : pieces) {
        for (const std::string& b : pieces) {
            for (const std::string& c : pieces) {
                const std::string fname = a + b + c;
                char name[ARRAY_NAME_FIELD];
                array_name_of(fname.c_str(), name);
                EXPECT_TRUE(is_array_name(name)) << "[" << fname << "] gives [" << name << "]";
                EXPECT_NE(name[0], '_') << fname;
                EXPECT_EQ(std::string(name).find("__"), std::string::npos) << fname;
            }
        }
    }
}

}  // namespace
