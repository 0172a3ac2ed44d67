/*
 * Runs parse_colour_list over two tables, one of texts it must accept with the channels expected,
 * one of texts it must refuse with the fact, value and text expected. Each case gets a fresh map
 * and diagnosis, so nothing carries over from the case before.
 */
#include "common/colour_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The short form is checked digit by digit: in "#a50" A becomes 0xAA, 5 becomes 0x55 and 0 stays
// 0.
TEST(ColourList, FourColoursWhiteMostFirst) {
    const struct {
        const char* text;
        Rgb colours[4];
    } cases[] = {
        {"#9BBC0F,#8BAC0F,#306230,#0F380F", {{0x9B, 0xBC, 0x0F}, {0x8B, 0xAC, 0x0F}, {0x30, 0x62, 0x30}, {0x0F, 0x38, 0x0F}}},
        // Small letters, no "#", the short form, spaces around the items.
        {" e0f8d0, #88c070 ,#FFF,000", {{0xE0, 0xF8, 0xD0}, {0x88, 0xC0, 0x70}, {0xFF, 0xFF, 0xFF}, {0, 0, 0}}},
        {"#a50,#5a0,#05a,#50a", {{0xAA, 0x55, 0}, {0x55, 0xAA, 0}, {0, 0x55, 0xAA}, {0x55, 0, 0xAA}}},
    };
    for (const auto& c : cases) {
        ColourMap map;
        Diagnosis why;
        ASSERT_TRUE(parse_colour_list(c.text, &map, &why)) << c.text;
        EXPECT_TRUE(map.given);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(map.colours[i].r, c.colours[i].r) << c.text << " " << i;
            EXPECT_EQ(map.colours[i].g, c.colours[i].g) << c.text << " " << i;
            EXPECT_EQ(map.colours[i].b, c.colours[i].b) << c.text << " " << i;
        }
    }
}

// Several texts have more than one thing wrong, which pins down the order of the checks. Four good
// colours and a trailing comma make five items, yet the empty fifth is reported as no colour,
// because items are decoded before they are counted.
TEST(ColourList, WhatIsWrongIsSaid) {
    const struct {
        const char* text;
        Fact fact;
        // The number of items for colours_not_four, the packed 0xRRGGBB for colours_given_twice,
        // and 0 for colours_not_a_colour, which passes no value.
        std::int64_t value;
        const char* shown;  // the diagnosis's text
    } cases[] = {
        {"", Fact::colours_not_four, 0, ""},
        {"  ", Fact::colours_not_four, 0, ""},
        {"#FFFFFF,#AAAAAA,#555555", Fact::colours_not_four, 3, ""},
        {"#FFFFFF,#AAAAAA,#555555,#000000,#123456", Fact::colours_not_four, 5, ""},
        // The first item that is no colour, before the count.
        {"#FFFFFF,#AAAAA,#555555", Fact::colours_not_a_colour, 0, "#AAAAA"},
        {"#FFFFFF,,#555555,#000000", Fact::colours_not_a_colour, 0, ""},
        {"white,#AAAAAA,#555555,#000000", Fact::colours_not_a_colour, 0, "white"},
        {"#GGGGGG,#AAAAAA,#555555,#000000", Fact::colours_not_a_colour, 0, "#GGGGGG"},
        {"#FFFFFF,#AAAAAA,#555555,#000000,", Fact::colours_not_a_colour, 0, ""},
        // Bytes that are no printing ASCII are not passed to the line.
        {"#FF\x1b[2J,#AAAAAA,#555555,#000000", Fact::colours_not_a_colour, 0, "#FF?[2J"},
        {"#FFFFFF,#aaaaaa,#555555,#AAAAAA", Fact::colours_given_twice, 0xAAAAAA, ""},
        {"#FFF,#FFFFFF,#555555,#000000", Fact::colours_given_twice, 0xFFFFFF, ""},
    };
    for (const auto& c : cases) {
        ColourMap map;
        Diagnosis why;
        EXPECT_FALSE(parse_colour_list(c.text, &map, &why)) << c.text;
        // A new map starts with given false, so this shows that the refusal did not fill it.
        EXPECT_FALSE(map.given) << c.text;
        EXPECT_EQ(why.fact, c.fact) << c.text;
        EXPECT_EQ(why.values[0], c.value) << c.text;
        EXPECT_EQ(std::string(why.text), c.shown) << c.text;
        // Without a diagnosis or a map to fill, the answer is the same.
        EXPECT_FALSE(parse_colour_list(c.text, nullptr, nullptr)) << c.text;
    }
}

}  // namespace
