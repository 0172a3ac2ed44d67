// grix's option table against the parser and its checks: what the table
// says of its rows is what the command line does.
#include "cli/grix_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cli/options_parser.h"
#include "common/given_options.h"

namespace {

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of strings
// joined with + in a Release build.
std::string spelling(const GrixOption& row) {
    std::string text = "-";
    if (row.action == OptionAction::end_of_options) return text.append("-");
    if (row.letter != '\0') return text.append(1, row.letter);
    return text.append("-").append(row.long_name);
}

// A value that each option with one accepts; an option added without one
// here fails the test below, which needs to apply it.
const std::map<std::string, const char*> kSamples = {
    {"--sheet", "8x8"},       {"--sheet-margin", "0"},    {"--sheet-spacing", "0"},
    {"--max-pixels", "0"},    {"--colours", "#FFFFFF,#AAAAAA,#555555,#000000"},
    {"--dither", "nearest"},  {"--alpha-threshold", "10"}, {"--name", "hero"},
    {"--output-dir", "out"},  {"--settings", "art/assets.grix"},
};

const char* sample_of(const GrixOption& row) {
    if (!takes_value(row)) return nullptr;
    const auto found = kSamples.find(spelling(row));
    return found == kSamples.end() ? nullptr : found->second;
}

std::size_t group_of(std::span<const GrixOption> rows, std::size_t i) {
    while (i > 0 && rows[i].or_previous) --i;
    return i;
}

// A row without a value that leaves the default run as it is: the choice
// of its group that a command line without it makes.
bool is_default_choice(const GrixOption& row) {
    if (row.action != OptionAction::set || takes_value(row)) return false;
    const ConvertOptions before;
    ConvertOptions after;
    std::memcpy(&after, &before, sizeof after);
    return row.set(&after, nullptr) && std::memcmp(&before, &after, sizeof after) == 0;
}

}  // namespace

// The parser takes every letter of a cluster as a switch and never hands a
// letter a value.
TEST(GrixOptions, EveryLetterSetsASwitch) {
    for (const GrixOption& row : grix_options()) {
        if (row.letter == '\0') continue;
        ASSERT_NE(row.set, nullptr) << row.letter;
        ConvertOptions options;
        EXPECT_TRUE(row.set(&options, nullptr)) << row.letter;
    }
}

// Every option alone and every pair of them, in both orders, over the
// default run: the checks refuse the options in effect once both are
// applied (a group's later choice, a group's default when none of it is
// given) exactly when two of them exclude each other by the table.
TEST(GrixOptions, TheExclusionsAreTheCombinationsTheChecksRefuse) {
    const std::span<const GrixOption> rows = grix_options();
    std::vector<std::size_t> settable;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].action != OptionAction::set) continue;
        if (takes_value(rows[i]) && sample_of(rows[i]) == nullptr) {
            ADD_FAILURE() << "no sample value for " << spelling(rows[i]);
            continue;
        }
        settable.push_back(i);
    }
    int refusals = 0;
    for (std::size_t first : settable) {
        for (std::size_t second = 0; second <= rows.size(); ++second) {
            if (second == first || (second < rows.size() && rows[second].action != OptionAction::set)) continue;
            std::vector<std::size_t> picked{first};
            if (second < rows.size()) picked.push_back(second);  // rows.size(): the first alone
            std::vector<GivenGrixOption> given;
            for (std::size_t i : picked) {
                given.push_back({&rows[i], sample_of(rows[i]), static_cast<int>(given.size()) + 1});
            }
            std::string shown = spelling(rows[first]);
            if (picked.size() > 1) shown.append(" ").append(spelling(rows[second]));

            ConvertOptions options;
            std::strcpy(options.input_name, "a.bmp");
            OptionProblem problem;
            ASSERT_EQ(apply_given_options<ConvertOptions>(given, &options, &problem), STATUS_OK) << shown;
            const bool refused = check_option_combination(given, options, &problem) != STATUS_OK;

            std::map<std::size_t, std::size_t> in_effect;  // group: row
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (is_default_choice(rows[i])) in_effect[group_of(rows, i)] = i;
            }
            // A row that switches others off takes them out of effect.
            for (std::size_t i : picked) {
                std::erase_if(in_effect, [&](const auto& entry) { return row_undoes(rows[i], rows[entry.second]); });
                in_effect[group_of(rows, i)] = i;
            }
            bool excluded = false;
            for (const auto& [group_a, a] : in_effect) {
                for (const auto& [group_b, b] : in_effect) excluded = excluded || row_excludes(rows[a], rows[b]);
            }
            EXPECT_EQ(refused, excluded) << shown;
            refusals += refused ? 1 : 0;
        }
    }
    EXPECT_GT(refusals, 0);
}

// Every option of one picture that switches something on can be switched
// off again, so that a command line undoes a settings file's line: each row
// outside a group of choices is undone by some row (but --max-pixels,
// whose value a later one replaces, and the rows that undo), and the row
// that undoes it, after it, leaves the default run.
TEST(GrixOptions, EveryOptionThatSwitchesOnIsUndoneToTheDefaults) {
    const std::span<const GrixOption> rows = grix_options();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GrixOption& row = rows[i];
        const bool in_group = row.or_previous || (i + 1 < rows.size() && rows[i + 1].or_previous);
        if (row.action != OptionAction::set || row.scope != OptionScope::conversion || in_group ||
            row.undoes != nullptr || spelling(row) == "--max-pixels") {
            continue;
        }
        bool undone = false;
        bool restored = false;
        for (const GrixOption& other : rows) {
            if (!row_undoes(other, row)) continue;
            undone = true;
            const ConvertOptions defaults;
            ConvertOptions options;
            std::memcpy(&options, &defaults, sizeof options);
            ASSERT_TRUE(row.set(&options, sample_of(row))) << spelling(row);
            ASSERT_TRUE(other.set(&options, nullptr)) << spelling(other);
            restored = restored || std::memcmp(&options, &defaults, sizeof options) == 0;
        }
        EXPECT_TRUE(undone) << spelling(row) << " is undone by no row";
        EXPECT_TRUE(restored) << "no row that undoes " << spelling(row) << " leaves the default run";
    }
    for (const GrixOption& row : rows) {
        if (row.undoes == nullptr) continue;
        EXPECT_EQ(row.scope, OptionScope::conversion) << spelling(row);
        EXPECT_FALSE(takes_value(row)) << spelling(row);
        bool names_rows = true;
        std::string_view rest = row.undoes;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            int named = 0;
            for (const GrixOption& other : rows) named += spells_row(word, other) ? 1 : 0;
            names_rows = names_rows && named == 1;
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
        EXPECT_TRUE(names_rows) << spelling(row) << " undoes " << row.undoes;
    }
}
