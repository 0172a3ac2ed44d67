/*
 * Checks the edit distance by itself and then the search built on it, mostly from tables of cases
 * run through one loop. The distance cases run in both argument orders, since the result must not
 * depend on which name was typed. The search cases each begin with a fresh NearestName, because
 * consider_name weighs a name against what the earlier calls left there.
 */
#include "common/nearest_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pair abc and ca gives 3, not 2: a swapped pair may not be edited again, so ca to ac to abc
// does not count.
TEST(NameDistance, CountsEditsAndSwapsWithoutRegardToCase) {
    const struct {
        const char* a;
        const char* b;
        std::size_t distance;
    } cases[] = {
        {"help", "help", 0},   {"HELP", "help", 0},       {"helpx", "help", 1},    {"hlep", "help", 1},
        {"verison", "version", 1}, {"shet", "sheet", 1},  {"shet", "help", 3},     {"", "help", 4},
        {"x", "", 1},          {"sheet-margn", "sheet-margin", 1}, {"ab", "ba", 1}, {"abc", "ca", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name_distance(c.a, c.b), c.distance) << c.a << " " << c.b;
        EXPECT_EQ(name_distance(c.b, c.a), c.distance) << c.b << " " << c.a;
    }
    // Past 64 bytes only the start counts, and nothing overruns.
    EXPECT_EQ(name_distance(std::string(300, 'a'), std::string(70, 'a')), 0u);
    // The long name is cut to 64 bytes and shares no letter with help: 4 changes and 60 deletions.
    EXPECT_EQ(name_distance(std::string(300, 'a'), "help"), 64u);
}

TEST(NearestName, OffersOnlyANearName) {
    // version.bmp is 4 edits from version, more than a third of its 11 characters, and a typed
    // name longer than the known one cannot be its start.
    const char* const known[] = {"help", "version", "sheet", "sheet-margin", "header"};
    const struct {
        const char* typed;
        const char* nearest;  // null: none offered
    } cases[] = {
        {"helpx", "help"},       {"HELP", "help"},        {"hepl", "help"},
        {"verison", "version"},  {"ver", "version"},      {"he", "help"},  // both start so; help is nearer
        {"shet", "sheet"},       {"sheet-margn", "sheet-margin"},
        {"h", nullptr},          {"x", nullptr},          {"-", nullptr},  {"", nullptr},
        {"version.bmp", nullptr}, {"output-dir", nullptr},
    };
    for (const auto& c : cases) {
        NearestName nearest;
        for (const char* name : known) consider_name(&nearest, c.typed, name);
        if (c.nearest == nullptr) {
            // The message is built only when the check fails, so nearest.name is not null where it
            // is streamed.
            EXPECT_EQ(nearest.name, nullptr) << c.typed << " got " << nearest.name;
        } else {
            EXPECT_STREQ(nearest.name, c.nearest) << c.typed;
        }
    }
    // Only "help" and "version" today: a sheet option mistyped names neither.
    NearestName nearest;
    // shet is 3 edits from help, where a length of 4 allows only 1.
    for (const char* name : {"help", "version"}) consider_name(&nearest, "shet", name);
    EXPECT_EQ(nearest.name, nullptr);
}

TEST(NearestName, TheFirstOfEquallyNearNamesStays) {
    NearestName nearest;
    for (const char* name : {"sheet", "shell", "shee"}) consider_name(&nearest, "shel", name);
    EXPECT_STREQ(nearest.name, "shell");  // one edit, as shee is; sheet is not near
    nearest = NearestName{};
    // Both names are one change from abcx, so only their order decides.
    for (const char* name : {"abcd", "abce"}) consider_name(&nearest, "abcx", name);
    EXPECT_STREQ(nearest.name, "abcd");
    nearest = NearestName{};
    // An empty typed name is near nothing, not even an equal one at distance 0, and a null known
    // name is passed over.
    consider_name(&nearest, "", "");
    consider_name(&nearest, "x", nullptr);
    EXPECT_EQ(nearest.name, nullptr);
}

}  // namespace
