// The exclusions a table states, read from their spellings.
#include "common/option_table.h"

#include <gtest/gtest.h>

namespace {

struct Nothing {};

constexpr OptionRow<Nothing> kMutual[] = {
    {.letter = 'a', .excludes = "--bee --sea"},
    {.long_name = "bee", .excludes = "-a"},
    {.long_name = "sea", .value = {"N", "N"}, .excludes = "-a"},
    {.letter = 'd'},
    {.action = OptionAction::end_of_options},
};

}  // namespace

// Each spelling of the list counts, the last one too, and a spelling is a
// whole name: --bee is not --be.
TEST(OptionTable, ExclusionsNameRowsByTheirSpellings) {
    EXPECT_TRUE(row_excludes(kMutual[0], kMutual[1]));
    EXPECT_TRUE(row_excludes(kMutual[0], kMutual[2]));
    EXPECT_TRUE(row_excludes(kMutual[2], kMutual[0]));
    EXPECT_FALSE(row_excludes(kMutual[0], kMutual[3]));
    EXPECT_FALSE(row_excludes(kMutual[0], kMutual[4]));
    EXPECT_FALSE(row_excludes(kMutual[3], kMutual[0]));
    EXPECT_TRUE(exclusions_are_mutual<Nothing>(kMutual));

    constexpr OptionRow<Nothing> kPrefix[] = {{.letter = 'a', .excludes = "--be"}, {.long_name = "bee"}};
    EXPECT_FALSE(row_excludes(kPrefix[0], kPrefix[1]));
}

// A table that says a pair on one side only, names no row, or names a row
// itself is refused.
TEST(OptionTable, ExclusionsMustBeSaidOnBothSidesOfRowsThatExist) {
    constexpr OptionRow<Nothing> kOneSided[] = {{.letter = 'a', .excludes = "-b"}, {.letter = 'b'}};
    constexpr OptionRow<Nothing> kUnknown[] = {{.letter = 'a', .excludes = "-z"}};
    constexpr OptionRow<Nothing> kItself[] = {{.letter = 'a', .excludes = "-a"}};
    EXPECT_FALSE(exclusions_are_mutual<Nothing>(kOneSided));
    EXPECT_FALSE(exclusions_are_mutual<Nothing>(kUnknown));
    EXPECT_FALSE(exclusions_are_mutual<Nothing>(kItself));
}
