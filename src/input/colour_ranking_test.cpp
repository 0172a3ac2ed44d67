/*
 * Checks rank_colours on fixed colours: the order and levels it reports for four and for three,
 * and its failure when two are equally light.
 */
#include "input/colour_ranking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string text(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(ColourRanking, TheReportSaysWhichColourBecameWhichLevel) {
    const Rgb four[4] = {{48, 98, 48}, {155, 188, 15}, {15, 56, 15}, {139, 172, 15}};
    std::uint8_t levels[4] = {};
    ColourReport report{};
    ASSERT_EQ(rank_colours(four, 4, levels, &report), Status::ok);
    ASSERT_EQ(report.rule, ColourRule::ranked);
    ASSERT_EQ(report.ranked_count, 4);
    const Rgb lightest_first[4] = {{155, 188, 15}, {139, 172, 15}, {48, 98, 48}, {15, 56, 15}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(text(report.ranked[i].colour), text(lightest_first[i]));
        // Levels count from white, 0, to black, 3, so rank and level agree here. The lightest has
        // luminance 1684936, nearest to light grey, yet its rank makes it white.
        EXPECT_EQ(report.ranked[i].level, i);
    }
    const Rgb three[3] = {{255, 0, 0}, {255, 200, 255}, {0, 0, 40}};
    ColourReport of_three{};
    ASSERT_EQ(rank_colours(three, 3, levels, &of_three), Status::ok);
    ASSERT_EQ(of_three.ranked_count, 3);
    // Red is the middle one: 255 * 2126 = 542130 lies below 1275000, halfway between the greys.
    EXPECT_EQ(of_three.ranked[1].level, LEVEL_DARK_GREY);
    EXPECT_EQ(of_three.ranked[2].level, LEVEL_BLACK);
}

TEST(ColourRanking, EqualLuminanceNamesBothColours) {
    // The first and last tie: 3 * 2126 + 219 * 722 and 23 * 7152 are both 164496.
    const Rgb colours[3] = {{3, 0, 219}, {255, 255, 255}, {0, 23, 0}};
    std::uint8_t levels[3] = {};
    ColourReport report{};
    EXPECT_EQ(rank_colours(colours, 3, levels, &report), Status::bad_depth);
    ASSERT_EQ(report.rule, ColourRule::equal_luminance);
    ASSERT_EQ(luminance(Rgb{3, 0, 219}), luminance(Rgb{0, 23, 0}));
    const std::string both = text(report.equal[0]) + " " + text(report.equal[1]);
    EXPECT_TRUE(both == "3,0,219 0,23,0" || both == "0,23,0 3,0,219") << both;
}

}  // namespace
