/*
 * Reads the JSON of both option tables back and holds it against the tables themselves, so that
 * the tests need no list of options of their own. json_of_table makes the text, rows_of cuts it
 * into one string a row, and string_member takes a value out of a row and undoes its escapes.
 * These readers are plain text searches that lean on the order of the members, not a general JSON
 * parser.
 */
#include "web/option_table_json.h"

#include <gtest/gtest.h>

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
        // "default" is the last member and its value is a bare true or false, so the first brace
        // after it closes the row. The braces of "value" and "usage" come earlier and are skipped
        // this way.
        const std::size_t end = json.find("\"default\":", at);
        const std::size_t close = json.find('}', end);
        rows.push_back(json.substr(at, close + 1 - at));
        at = close;
    }
    return rows;
}

// The string value of a key, its \u00XX code units made bytes again.
std::string string_member(const std::string& row, const std::string& key) {
    // Finds the first member of that name in the text given. A caller after a nested "en" or "ja"
    // must cut the row first.
    const std::size_t start = row.find("\"" + key + "\":\"");
    // A member that is null has no opening quote after its colon, so it ends here too, like a
    // missing one.
    if (start == std::string::npos) return "<none>";
    std::string out;
    // The 4 counts the two quotes round the key, the colon and the quote that opens the value.
    for (std::size_t i = start + key.size() + 4; i < row.size() && row[i] != '"'; ++i) {
        if (row[i] == '\\' && row[i + 1] == 'u') {
            out += static_cast<char>(std::stoi(row.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else if (row[i] == '\\') {
            // Right for an escaped quote or backslash. A \n would come back as n, so the texts
            // compared here must hold no line breaks.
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
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a string.
    EXPECT_FALSE(json.failed());
    return std::string(json.text(), json.size());
}

template <class Options>
void expect_every_row(const std::string& json, std::span<const OptionRow<Options>> table) {
    const std::vector<std::string> rows = rows_of(json);
    // Stops here on a mismatch, since the loop indexes rows by the table's length.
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
        // The cut at "usage" is needed because "value" stands before it and may hold an "en" and
        // "ja" of its own.
        EXPECT_EQ(string_member(rows[i].substr(rows[i].find("\"usage\"")), "en"), option.usage.english);
        // Shift_JIS bytes come back as they are in the table.
        EXPECT_EQ(string_member(rows[i].substr(rows[i].find("\"usage\"")), "ja"), option.usage.japanese);
        if (takes_value(option)) {
            EXPECT_EQ(string_member(rows[i].substr(rows[i].find("\"value\"")), "en"), option.value.english);
        } else {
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
    EXPECT_EQ(json.find("\"default\":true"), std::string::npos);
}

// The page offers a group as one choice, with grix's default chosen first.
TEST(OptionTableJson, GroupsTheChoicesTheSynopsisJoinsAndFindsTheDefaultOfEach) {
    const std::vector<std::string> rows = rows_of(json_of_table());
    const std::span<const GrixOption> table = grix_options();
    std::vector<std::string> defaults;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (rows[i].find("\"default\":true") != std::string::npos) defaults.push_back(string_member(rows[i], "letter"));
        // The group is worked out again by walking back from the row to the first one that joins
        // nothing, independently of the running index in write_rows.
        std::size_t group = i;
        while (group > 0 && table[group].or_previous) --group;
        // The comma after the number keeps group 1 from matching 12.
        EXPECT_NE(rows[i].find("\"group\":" + std::to_string(group) + ","), std::string::npos) << rows[i];
    }
    EXPECT_EQ(defaults, (std::vector<std::string>{"m", "n", "b"}));
}
