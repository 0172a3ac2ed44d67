// Every option of grix's table, and of grix-view's, is in each place a user
// meets options: the usage text and its synopsis, what --help prints, the
// bash completions and the OPTIONS list of the manual page. The first two
// are made from the table; the completions and the pages are written by hand
// and read here from the source tree.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/grix_options.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"
#include "support/usage_text.h"
#include "view/view_option_table.h"

namespace {

// The path is taken from GRIX_SOURCE_DIR, so the result does not depend on the folder the test
// runs in. A file that cannot be opened is a non-fatal failure and gives an empty string; the
// caller's next ASSERT on a search in the text then stops that check.
std::string read_source(const std::string& relative) {
    std::ifstream in(std::string(GRIX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << relative;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the checks need of a program.
template <class Options>
struct Program {
    const char* name;
    // A view of the table, not a copy: the rows must outlive the Program.
    std::span<const OptionRow<Options>> rows;
    // The usage text, line by line, with its line feeds.
    std::vector<std::string> (*usage)(MessageLanguage language);
    // An index from 0 into what usage returns: 1 for grix, 0 for grix-view.
    std::size_t synopsis;  // the line of the synopsis
    ProcessResult (*help)(const std::filesystem::path& folder);
    const char* completions;  // in the source tree
    const char* page;
    // When false, check_help expects the Japanese text whatever the locale is.
    bool help_follows_locale;
};

std::vector<std::string> view_usage_lines(MessageLanguage language) {
    std::string text;
    // The synopsis goes first, which is what makes 0 the right synopsis index in kView.
    write_view_synopsis(language, string_sink(&text));
    write_view_option_lines(language, string_sink(&text));
    return lines_of(text);
}

ProcessResult grix_help(const std::filesystem::path& folder) { return run_grix(folder, {"--help"}); }

// LC_ALL is set to C here so that the language printed does not hang on the environment of whoever
// runs the tests.
ProcessResult view_help(const std::filesystem::path& folder) {
    return run_process(GRIX_VIEW_BINARY, {"--help"}, folder.string(), {{"LC_ALL", "C"}});
}

const Program<ConvertOptions> kGrix{"grix", grix_options(), usage_lines, 1, grix_help, "packaging/completions/grix",
                                    "man/grix.1", true};
const Program<ViewOptions> kView{"grix-view", view_option_rows(), view_usage_lines, 0, view_help,
                                 "packaging/completions/grix-view", "man/grix-view.1",
#ifdef _WIN32
                                 false
#else
                                 true
#endif
};

// Each way the option is written: "-1", "--help", "--" for the end of the
// options. An option that takes a value is written "--name=" where a
// shell offers it.
template <class Options>
std::vector<std::string> spellings(const OptionRow<Options>& option) {
    // This row answers with "--" alone, whatever its letter and long name hold.
    if (option.action == OptionAction::end_of_options) return {"--"};
    std::vector<std::string> out;
    // The letter comes before the long name, and shown() relies on that order.
    if (option.letter != '\0') out.push_back(std::string("-") + option.letter);
    // No "=" is added here; check_completions and check_manual_page append it themselves for an
    // option that takes a value.
    if (option.long_name != nullptr) out.push_back(std::string("--") + option.long_name);
    return out;
}

template <class Options>
std::string shown(const OptionRow<Options>& option) {
    // The last spelling is the long name where there is one, else the letter. A row needs at least
    // one of the two, since back() of an empty vector is undefined.
    return spellings(option).back();
}

// Splits at white space of any kind and length, line feeds included, so no word is ever empty;
// check_manual_page reads word[0] on the strength of that.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The start of an option's usage line: a tab and its spelling.
template <class Options>
std::string usage_start(const OptionRow<Options>& option, MessageLanguage language) {
    std::string start;
    write_spelling(option, language, string_sink(&start));
    // The tab before and the " : " behind make the match cover the whole spelling: an option whose
    // spelling merely begins another's does not match the other's line.
    return std::string("\t").append(start).append(" : ");
}

template <class Options>
void check_usage_text(const Program<Options>& program) {
    for (MessageLanguage language : {MessageLanguage::japanese, MessageLanguage::english}) {
        const std::vector<std::string> lines = program.usage(language);
        // At least one line must follow the synopsis; for grix, with index 1, that means three
        // lines or more. It also guards the indexing below.
        ASSERT_GT(lines.size(), program.synopsis + 1) << program.name;
        const std::string& synopsis = lines[program.synopsis];
        for (const OptionRow<Options>& option : program.rows) {
            const std::string start = usage_start(option, language);
            int found = 0;
            // rfind with position 0 looks at the start of the line only, so this is a prefix test.
            // Lines are counted rather than searched for, so an option described twice fails as
            // well.
            for (const std::string& line : lines) found += line.rfind(start, 0) == 0 ? 1 : 0;
            EXPECT_EQ(found, 1) << program.name << ": the usage text has " << found << " lines for " << shown(option);
            // These two need their own usage line but no place in the synopsis.
            if (option.action == OptionAction::help || option.action == OptionAction::version) continue;
            const std::string letter = std::string(1, option.letter);
            // Three cases. A letter must open a group or follow a bar: in "[-a|b]", a is found as
            // "[-a" and b as "|b". A long option of action set is covered by the shared "[--option
            // ...]". Any other row without a letter must be written out itself, after "[" or "|".
            const bool in_synopsis =
                option.letter != '\0'
                    ? synopsis.find(std::string("[-").append(letter)) != std::string::npos ||
                          synopsis.find(std::string("|").append(letter)) != std::string::npos
                    : option.action == OptionAction::set
                          // Long options stand together as one "[--option ...]".
                          ? synopsis.find("[--option ...]") != std::string::npos
                          : synopsis.find(std::string("[").append(shown(option))) != std::string::npos ||
                                synopsis.find(std::string("|").append(shown(option))) != std::string::npos;
            EXPECT_TRUE(in_synopsis) << program.name << ": the synopsis lacks " << shown(option) << ": " << synopsis;
        }
    }
}

template <class Options>
void check_help(const Program<Options>& program) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    ProcessResult run = program.help(root);
    ASSERT_EQ(status_of(run), Status::ok) << program.name;
    // grix's --help is in the runs' language (English under the C locale of
    // a pipe); grix-view's, as its other texts, too on POSIX, but the
    // Shift_JIS of a pipe on Windows.
    const MessageLanguage language =
        program.help_follows_locale && runs_in_english() ? MessageLanguage::english : MessageLanguage::japanese;
    for (const OptionRow<Options>& option : program.rows) {
        // The line feed in front ties the match to the start of a line, so a mention of the option
        // inside another's description does not count.
        const std::string line_start = std::string("\n").append(usage_start(option, language));
        EXPECT_NE(run.out.find(line_start), std::string::npos)
            << program.name << " --help does not print " << shown(option);
    }
}

template <class Options>
void check_completions(const Program<Options>& program) {
    const std::string path = program.completions;
    const std::string script = read_source(path);
    // The words offered for a "-": compgen -W '...'.
    const std::size_t list = script.find("compgen -W '");
    ASSERT_NE(list, std::string::npos) << path << " has no compgen -W list";
    // Steps over the marker and its opening quote; the list then runs to the next single quote.
    const std::size_t list_start = list + std::string("compgen -W '").size();
    const std::vector<std::string> offered_words =
        words_of(script.substr(list_start, script.find('\'', list_start) - list_start));
    const std::set<std::string> offered(offered_words.begin(), offered_words.end());
    // What each value completes to: local -A values=([--name]='words' ...).
    std::map<std::string, std::string> values;
    const std::size_t table = script.find("local -A values=(");
    ASSERT_NE(table, std::string::npos) << path << " has no table of values";
    std::size_t at = table;
    // The table ends at a closing parenthesis on a line of its own, indented by four spaces.
    // Changing that layout in the script breaks this search.
    const std::size_t table_end = script.find("\n    )", table);
    ASSERT_NE(table_end, std::string::npos);
    // Each key starts with "[-". The bound keeps the scan from taking brackets in the code after
    // the table for keys.
    while ((at = script.find("[-", at)) != std::string::npos && at < table_end) {
        const std::size_t key_end = script.find("]=", at);
        ASSERT_NE(key_end, std::string::npos);
        // Drops both brackets: with "[--ab]=" at 0, key_end is 5 and the key is the 4 characters
        // from 1, "--ab".
        const std::string key = script.substr(at + 1, key_end - at - 1);
        std::size_t value_start = key_end + 2;
        std::size_t value_end = 0;
        // A quoted value may hold spaces and runs to its closing quote; a bare one ends at the
        // first space or line feed. An empty pair of quotes gives an empty value.
        if (script[value_start] == '\'') {
            ++value_start;
            value_end = script.find('\'', value_start);
        } else {
            value_end = script.find_first_of(" \n", value_start);
        }
        values[key] = script.substr(value_start, value_end - value_start);
        // Going on from the end of the value keeps a "[-" inside it from being read as a key.
        at = value_end;
    }

    for (const OptionRow<Options>& option : program.rows) {
        for (std::string spelling : spellings(option)) {
            // The end of the options has no "=" form and no entry among the values, so it is done
            // before the length test below.
            if (spelling == "--") {
                EXPECT_TRUE(offered.count(spelling) == 1) << path << " does not offer --";
                continue;
            }
            // Kept before "=" is appended, because the keys of the value table are written without
            // it.
            const std::string key = spelling;
            const bool is_long = spelling.size() > 2;
            if (is_long && takes_value(option)) spelling += "=";
            EXPECT_TRUE(offered.count(spelling) == 1)
                << path << " does not offer " << spelling << " (add it to the compgen -W list)";
            if (takes_value(option)) {
                // An option with no completion words still needs an entry, an empty one.
                const std::string words = option.completion != nullptr ? option.completion : "";
                // The count is tested first: values[key] on a missing key would insert an empty
                // entry.
                EXPECT_TRUE(values.count(key) == 1 && values[key] == words)
                    << path << ": " << key << " takes a value: give it [" << key << "]='" << words
                    << "' in its table of values";
            } else {
                EXPECT_EQ(values.count(key), 0u) << path << ": " << key << " takes no value";
            }
        }
    }
    // The other direction: a word still offered after its option has left the table fails here.
    // The form with "=" was settled above, so either form counts as known.
    for (const std::string& word : offered) {
        bool known = false;
        for (const OptionRow<Options>& option : program.rows) {
            for (const std::string& spelling : spellings(option)) {
                known = known || word == spelling || word == spelling + "=";
            }
        }
        EXPECT_TRUE(known) << path << " offers " << word << ", which " << program.name << " does not know";
    }
}

template <class Options>
void check_manual_page(const Program<Options>& program) {
    const std::string path = program.page;
    const std::string page = read_source(path);
    const std::size_t section = page.find("\n.SH OPTIONS\n");
    ASSERT_NE(section, std::string::npos) << path << " has no OPTIONS section";
    // The search starts one character on, or it would find the OPTIONS heading itself. If OPTIONS
    // is the last section the result is npos, and substr then takes everything to the end of the
    // page.
    const std::size_t section_end = page.find("\n.SH ", section + 1);
    std::istringstream lines(page.substr(section, section_end - section));
    // The words of each .TP entry's head, "\-" made "-", quotes dropped.
    std::set<std::string> listed;
    std::string line;
    bool head = false;
    while (std::getline(lines, line)) {
        if (head) {
            std::string plain;
            for (std::size_t i = 0; i < line.size(); ++i) {
                // For example, a head of \-a ", " \-\-bc= becomes -a, spaces and --bc=, which
                // splits into the two words "-a" and "--bc=".
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
                    plain += '-';
                    ++i;
                } else if (line[i] != '"' && line[i] != ',') {
                    plain += line[i];
                }
            }
            for (const std::string& word : words_of(plain)) {
                // Drops macro names such as .B and the names of values, which do not start with a
                // hyphen.
                if (word[0] == '-') listed.insert(word);
            }
        }
        // Set after the line has been handled, so head tells of the line before: the line after a
        // .TP is the one read as a head.
        head = line.rfind(".TP", 0) == 0;
    }
    for (const OptionRow<Options>& option : program.rows) {
        for (std::string spelling : spellings(option)) {
            // Whole words are compared, so in the page the value's name must be a separate word
            // after "--name=".
            if (spelling.size() > 2 && takes_value(option)) spelling += "=";
            EXPECT_TRUE(listed.count(spelling) == 1)
                << path << " does not list " << spelling << " in OPTIONS (a .TP entry whose head is " << spelling
                << (takes_value(option) ? " and the value's name" : "") << ")";
        }
    }
}

TEST(OptionTableDocs, TheUsageTextAndItsSynopsisHoldEveryOption) {
    // An ASSERT that fails inside a check returns from that check only, so grix-view is still
    // examined after grix has failed.
    check_usage_text(kGrix);
    check_usage_text(kView);
}

TEST(OptionTableDocs, HelpPrintsEveryOption) {
    check_help(kGrix);
    check_help(kView);
}

TEST(OptionTableDocs, TheBashCompletionsOfferEveryOption) {
    check_completions(kGrix);
    check_completions(kView);
}

TEST(OptionTableDocs, TheManualPageListsEveryOption) {
    check_manual_page(kGrix);
    check_manual_page(kView);
}

}  // namespace
