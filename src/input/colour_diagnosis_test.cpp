/*
 * Checks when a ranking of colours is told as a plain note and when as a warning that names two
 * colours. Each case builds a report by hand, with no picture behind it, and puts it through both
 * closest_ranked_pair and warn_ranked_colours, so that the index from the first can be held
 * against the colours from the second.
 */
#include "input/colour_diagnosis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The position in the list becomes the level, so the lightest colour gets 0. The order is taken as
// given and not checked against luminance.
ColourReport ranking(const std::vector<Rgb>& lightest_first) {
    ColourReport report{};
    report.rule = ColourRule::ranked;
    report.ranked_count = static_cast<std::uint8_t>(lightest_first.size());
    for (std::size_t i = 0; i < lightest_first.size(); ++i) {
        report.ranked[i] = RankedColour{lightest_first[i], static_cast<std::uint8_t>(i)};
    }
    return report;
}

std::uint32_t rgb(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// Red's luminance is 542,130 (of 2,550,000 for white); 17 steps of green add
// 121,584, just under 5% of white, and 18 steps 128,736, just over.
TEST(RankedColours, ANoteUnlessTwoNeighboursAreWithinFivePercent) {
    struct Case {
        const char* name;
        std::vector<Rgb> colours;
        int close;  // the first of the close pair, -1 for none
    };
    // In the case with two close pairs, the first gap is 121,584 and the last is blue alone, 20 *
    // 722 = 14,440, so the answer is index 2.
    const Case cases[] = {
        {"four far apart", {{224, 248, 208}, {136, 192, 112}, {52, 104, 86}, {8, 24, 32}}, -1},
        {"just over 5%", {{255, 18, 0}, {255, 0, 0}, {0, 0, 0}}, -1},
        {"just under 5%", {{255, 17, 0}, {255, 0, 0}, {0, 0, 0}}, 0},
        // Two close pairs: the closer one is named.
        {"the closer pair", {{255, 17, 0}, {255, 0, 0}, {0, 0, 20}, {0, 0, 0}}, 2},
        {"one colour", {{255, 0, 0}}, -1},
    };
    for (const Case& c : cases) {
        const ColourReport report = ranking(c.colours);
        const int close = c.close;
        EXPECT_EQ(closest_ranked_pair(report), close) << c.name;
        Diagnosis warning;
        ASSERT_TRUE(warn_ranked_colours(report, &warning)) << c.name;
        if (close < 0) {
            EXPECT_EQ(warning.fact, Fact::colours_ranked) << c.name;
            EXPECT_EQ(warning.colour_count, 0) << c.name;
            continue;
        }
        EXPECT_EQ(warning.fact, Fact::colours_ranked_close) << c.name;
        // An assertion that stops the test, since the next lines index both colours.
        ASSERT_EQ(warning.colour_count, 2) << c.name;
        EXPECT_EQ(warning.colours[0].rgb, rgb(c.colours[static_cast<std::size_t>(close)])) << c.name;
        EXPECT_EQ(warning.colours[1].rgb, rgb(c.colours[static_cast<std::size_t>(close) + 1])) << c.name;
        // The ranking itself is told either way.
        EXPECT_EQ(warning.values[0] & 0xFFFFFF, rgb(c.colours[0])) << c.name;
    }
}

TEST(RankedColours, ExactGreysAndRefusalsNeedNoWord) {
    for (ColourRule rule : {ColourRule::greys, ColourRule::all_transparent, ColourRule::too_many_colours}) {
        // These two colours are a close pair, so only the changed rule can make the calls below
        // return false and -1.
        ColourReport report = ranking({{255, 17, 0}, {255, 0, 0}});
        report.rule = rule;
        Diagnosis warning;
        EXPECT_FALSE(warn_ranked_colours(report, &warning));
        EXPECT_EQ(warning.fact, Fact::none);
        EXPECT_EQ(closest_ranked_pair(report), -1);
    }
}

}  // namespace
