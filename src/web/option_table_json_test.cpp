/*
 * Writes both programs' option tables as JSON and holds the text against the tables themselves, so
 * that a row added to a table is tested without a change here. Small text searches stand in for a
 * JSON parser: the text is cut into rows, and members are then looked up by key within a row.
 * These searches rely on the order in which the writer puts the members, with the letter first and
 * the default last. A few results, such as the defaults and the options of the run, are written
 * out as fixed lists.
 */
#include "web/option_table_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/grix_options.h"
#include "view/view_option_table.h"

namespace {

// The rows of the text, each "{...}" inside "options":[...]; the option
// table's texts hold no braces.
std::vector<std::string> rows_of(const std::string& json) {
    std::vector<std::string> rows;
    std::size_t at = json.find('[');
    while ((at = json.find("{\"letter\"", at)) != std::string::npos) {
        // The objects of the value and the usage close with braces of their own, so the row's end
        // is the first brace after its last member, the default. A member written after it would
        // be cut off if it held an object.
        const std::size_t end = json.find("\"default\":", at);
        const std::size_t close = json.find('}', end);
        rows.push_back(json.substr(at, close + 1 - at));
        at = close;
    }
    return rows;
}

// The string value of a key, its \u00XX code units made bytes again.
std::string string_member(const std::string& row, const std::string& key) {
    const std::size_t start = row.find("\"" + key + "\":\"");
    if (start == std::string::npos) return "<none>";
    std::string out;
    // The 4 stands for the two quotes around the key, the colon and the opening quote: for "en"
    // the value starts 6 bytes on.
    for (std::size_t i = start + key.size() + 4; i < row.size() && row[i] != '"'; ++i) {
        if (row[i] == '\\' && row[i + 1] == 'u') {
            out += static_cast<char>(std::stoi(row.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else if (row[i] == '\\') {
            // Right for an escaped quote or backslash, which stand for themselves; taking the
            // character here also keeps an escaped quote from ending the loop.
            out += row[++i];
        } else {
            out += row[i];
        }
    }
    return out;
}

std::string json_of_table(void (*write)(JsonText*) = write_option_table_json) {
    JsonText json;
    write(&json);
    EXPECT_FALSE(json.failed());
    return std::string(json.text(), json.size());
}

template <class Options>
void expect_every_row(const std::string& json, std::span<const OptionRow<Options>> table) {
    const std::vector<std::string> rows = rows_of(json);
    // Stops this helper before a row is indexed that the text does not have.
    ASSERT_EQ(rows.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const OptionRow<Options>& option = table[i];
        SCOPED_TRACE(rows[i]);
        if (option.letter != '\0') {
            EXPECT_EQ(string_member(rows[i], "letter"), std::string(1, option.letter));
        }
        if (option.long_name != nullptr) {
            EXPECT_EQ(string_member(rows[i], "long"), option.long_name);
        }
        // The search starts at the usage because the value, written before it, has an "en" of its
        // own that would be found first.
        EXPECT_EQ(string_member(rows[i].substr(rows[i].find("\"usage\"")), "en"), option.usage.english);
        // Shift_JIS bytes come back as they are in the table.
        EXPECT_EQ(string_member(rows[i].substr(rows[i].find("\"usage\"")), "ja"), option.usage.japanese);
        if (takes_value(option)) {
            EXPECT_EQ(string_member(rows[i].substr(rows[i].find("\"value\"")), "en"), option.value.english);
        } else {
            // An option without a value must say so with null, not with an object of empty texts.
            EXPECT_NE(rows[i].find("\"value\":null"), std::string::npos);
        }
        if (option.completion != nullptr) {
            EXPECT_EQ(string_member(rows[i], "completion"), option.completion);
        }
    }
}

}  // namespace

TEST(OptionTableJson, HoldsEveryRowInTheTablesOrderWithItsTextsInBothLanguages) {
    expect_every_row(json_of_table(), grix_options());
}

// The page's fields of a file it shows as grix-view does are grix-view's rows.
TEST(OptionTableJson, HoldsGrixViewsRowsTooNoneADefault) {
    const std::string json = json_of_table(write_view_option_table_json);
    expect_every_row(json, view_option_rows());
    // Searched in the whole text, so that one default in any row fails the test.
    EXPECT_EQ(json.find("\"default\":true"), std::string::npos);
}

// The page offers a group as one choice, with grix's default chosen first.
TEST(OptionTableJson, GroupsTheChoicesTheSynopsisJoinsAndFindsTheDefaultOfEach) {
    const std::vector<std::string> rows = rows_of(json_of_table());
    const std::span<const GrixOption> table = grix_options();
    std::vector<std::string> defaults;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (rows[i].find("\"default\":true") != std::string::npos) defaults.push_back(string_member(rows[i], "letter"));
        // Walks back over the rows joined to the one before: if rows 5 and 6 are joined and row 4
        // is not, all three must give group 4.
        std::size_t group = i;
        while (group > 0 && table[group].or_previous) --group;
        // The comma belongs to the search, or group 1 would also be found in a row of group 12.
        EXPECT_NE(rows[i].find("\"group\":" + std::to_string(group) + ","), std::string::npos) << rows[i];
    }
    // The letters stand in the table's order, so moving these rows in the table changes the
    // expected list.
    EXPECT_EQ(defaults, (std::vector<std::string>{"m", "n", "b"}));
}

namespace {

// The indices in the row's "excludes", as written.
std::vector<std::size_t> excluded_by(const std::string& row) {
    const std::size_t start = row.find("\"excludes\":[");
    // A list that is not empty, so that a row without the member cannot pass for one that excludes
    // nothing.
    if (start == std::string::npos) return {99};
    std::vector<std::size_t> indices;
    // Twelve characters are the quoted key, the colon and the bracket.
    std::size_t at = start + 12;
    while (row[at] != ']') {
        if (row[at] == ',') ++at;
        std::size_t used = 0;
        // stoul stops at the first character that is no digit and tells how many it read: "4,11]"
        // gives 4 after one character, then 11 after two, and the bracket ends the loop.
        indices.push_back(static_cast<std::size_t>(std::stoul(row.substr(at), &used)));
        at += used;
    }
    return indices;
}

// Appended piece by piece, clear of GCC 12's false -Wrestrict in a
// Release build.
std::string shown_spelling(const GrixOption& row) {
    // The letter goes before the long name when a row has both. A row with neither must be the end
    // of options, since the long name is appended without a test for null.
    std::string text = "-";
    if (row.action == OptionAction::end_of_options) return text.append("-");
    if (row.letter != '\0') return text.append(1, row.letter);
    return text.append("-").append(row.long_name);
}

}  // namespace

// The page can tell an option of a conversion from one of the run, and
// which options cannot go together, without a list of its own.
TEST(OptionTableJson, SaysWhichOptionsAreTheRunsAndWhichExcludeEachOther) {
    const std::vector<std::string> rows = rows_of(json_of_table());
    const std::span<const GrixOption> table = grix_options();
    ASSERT_EQ(rows.size(), table.size());
    std::vector<std::string> run;
    std::vector<std::string> excluded_by_r;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        const bool conversion = rows[i].find("\"conversion\":true,") != std::string::npos;
        // The two searches must differ, so a row that has neither form of the member fails, as
        // does one that has both.
        EXPECT_NE(conversion, rows[i].find("\"conversion\":false,") != std::string::npos);
        if (!conversion) run.push_back(shown_spelling(table[i]));
        const std::vector<std::size_t> excluded = excluded_by(rows[i]);
        for (std::size_t other : excluded) {
            // Comes before the lookup of the other row, which an index out of range would take
            // past the end of the rows.
            ASSERT_LT(other, table.size());
            // Each pair on both sides.
            const std::vector<std::size_t> back = excluded_by(rows[other]);
            EXPECT_NE(std::find(back.begin(), back.end(), i), back.end()) << other;
            if (table[i].letter == 'r') excluded_by_r.push_back(shown_spelling(table[other]));
        }
        // Leaving out -b, -d and -h puts -b in effect, so it is the one row --header cannot go
        // with.
        if (table[i].long_name != nullptr && std::string(table[i].long_name) == "header") {
            ASSERT_EQ(excluded.size(), 1u);
            EXPECT_EQ(table[excluded[0]].letter, 'b');
        }
    }
    // Both lists are complete and in the table's order; a new option of the run, or a new clash
    // with -r, has to be added here.
    EXPECT_EQ(run, (std::vector<std::string>{"-k", "-q", "--output-dir", "--settings", "--", "--help", "--version"}));
    EXPECT_EQ(excluded_by_r, (std::vector<std::string>{"-c", "--colours", "--dither", "--alpha-threshold"}));

    // An empty list has to be written for each row of this table, as a missing member would come
    // back as one index.
    for (const std::string& row : rows_of(json_of_table(write_view_option_table_json))) {
        EXPECT_TRUE(excluded_by(row).empty()) << row;
    }
}
