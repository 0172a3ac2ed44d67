// The list of options as given and its application, over a small table of
// its own.
#include "common/given_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct Picked {
    int level = 0;      // --level=N, 0 to 9
    bool flag = false;  // -f
    std::string trail;  // each option applied, in order
};

bool set_level(Picked* picked, const char* value) {
    if (value[0] < '0' || value[0] > '9' || value[1] != '\0') return false;
    picked->level = value[0] - '0';
    picked->trail += value;
    return true;
}

bool set_flag(Picked* picked, const char*) {
    picked->flag = true;
    picked->trail += "f";
    return true;
}

constexpr OptionRow<Picked> kRows[] = {
    {.long_name = "level", .value = {"N", "N"}, .set = set_level},
    {.letter = 'f', .set = set_flag},
    {.long_name = "help", .action = OptionAction::help},
};

const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

// Past its first room the list grows and keeps every entry, in order; a
// move takes them all along.
TEST(GivenOptions, KeepsEveryEntryInItsOrderAsItGrows) {
    GivenOptions<Picked> list;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(list.append({&kRows[i % 2], i % 2 == 0 ? kDigits[i % 10] : nullptr, i + 1}), STATUS_OK);
    }
    GivenOptions<Picked> moved = std::move(list);
    EXPECT_TRUE(list.view().empty());
    ASSERT_EQ(moved.view().size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const GivenOption<Picked>& entry = moved.view()[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.row, &kRows[i % 2]) << i;
        EXPECT_EQ(entry.value, i % 2 == 0 ? kDigits[i % 10] : nullptr) << i;
        EXPECT_EQ(entry.argument, i + 1) << i;
    }
}

// Lists go on in their order over what the ones before made; a refused
// value stops the application there and says where it was given.
TEST(GivenOptions, AppliedInOrderUpToTheFirstRefusal) {
    const GivenOption<Picked> first[] = {{&kRows[0], "3", 1}, {&kRows[2], nullptr, 2}};
    const GivenOption<Picked> second[] = {{&kRows[0], "5", 1}, {&kRows[0], "x", 2}, {&kRows[1], nullptr, 3}};
    Picked picked;
    OptionProblem problem;
    ASSERT_EQ(apply_given_options<Picked>(first, &picked, &problem), STATUS_OK);
    EXPECT_EQ(apply_given_options<Picked>(second, &picked, &problem), STATUS_BAD_OPTION);
    EXPECT_EQ(picked.trail, "35");
    EXPECT_EQ(picked.level, 5);
    EXPECT_FALSE(picked.flag);
    EXPECT_EQ(problem.kind, OptionProblemKind::value_refused);
    EXPECT_EQ(problem.argument, 2);
    EXPECT_EQ(problem.long_name, "level");
    EXPECT_STREQ(problem.value, "x");
}
