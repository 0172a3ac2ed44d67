// Every option of grix's table is in each place a user meets options: the
// usage text and its synopsis, what --help prints, the bash completions and
// the OPTIONS list of the manual page. The first two are made from the table;
// the completions and the page are written by hand and read here from the
// source tree.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/grix_options.h"
#include "support/grix_e2e.h"
#include "support/usage_text.h"

namespace {

std::string read_source(const std::string& relative) {
    std::ifstream in(std::string(GRIX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << relative;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each way the option is written: "-1", "--help", "--" for the end of the
// options. An option that takes a value is written "--name=" where a
// shell offers it.
std::vector<std::string> spellings(const GrixOption& option) {
    if (option.action == OptionAction::end_of_options) return {"--"};
    std::vector<std::string> out;
    if (option.letter != '\0') out.push_back(std::string("-") + option.letter);
    if (option.long_name != nullptr) out.push_back(std::string("--") + option.long_name);
    return out;
}

std::string shown(const GrixOption& option) { return spellings(option).back(); }

// "x" + a temporary, appended rather than inserted in front: GCC 12 at -O3
// takes the insert for an overlap and warns.
std::string joined(const char* head, const std::string& tail) {
    std::string text(head);
    text += tail;
    return text;
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The start of an option's usage line: a tab and its spelling.
std::string usage_start(const GrixOption& option, MessageLanguage language) {
    std::string start;
    auto append = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append(bytes, count);
    };
    write_spelling(option, language, TextSink{&start, append});
    return "\t" + start + " : ";
}

TEST(OptionTableDocs, TheUsageTextAndItsSynopsisHoldEveryOption) {
    for (MessageLanguage language : {MessageLanguage::japanese, MessageLanguage::english}) {
        const std::vector<std::string> lines = usage_lines(language);
        ASSERT_GT(lines.size(), 2u);
        const std::string& synopsis = lines[1];
        for (const GrixOption& option : grix_options()) {
            const std::string start = usage_start(option, language);
            int found = 0;
            for (const std::string& line : lines) found += line.rfind(start, 0) == 0 ? 1 : 0;
            EXPECT_EQ(found, 1) << "the usage text has " << found << " lines for " << shown(option);
            if (option.action == OptionAction::help || option.action == OptionAction::version) continue;
            const std::string letter = std::string(1, option.letter);
            const bool in_synopsis =
                option.letter != '\0'
                    ? synopsis.find("[-" + letter) != std::string::npos || synopsis.find("|" + letter) != std::string::npos
                    : option.action == OptionAction::set
                          // Long options stand together as one "[--option ...]".
                          ? synopsis.find("[--option ...]") != std::string::npos
                          : synopsis.find(joined("[", shown(option))) != std::string::npos ||
                                synopsis.find(joined("|", shown(option))) != std::string::npos;
            EXPECT_TRUE(in_synopsis) << "the synopsis lacks " << shown(option) << ": " << synopsis;
        }
    }
}

TEST(OptionTableDocs, HelpPrintsEveryOption) {
    const std::filesystem::path root = make_temp_folder();
    ProcessResult run = run_grix(root, {"--help"});
    remove_temp_folder(root);
    ASSERT_EQ(run.exit_status, 0);
    for (const GrixOption& option : grix_options()) {
        // A pipe gets the Shift_JIS usage text.
        EXPECT_NE(run.out.find(joined("\n", usage_start(option, MessageLanguage::japanese))), std::string::npos)
            << "--help does not print " << shown(option);
    }
}

TEST(OptionTableDocs, TheBashCompletionsOfferEveryOption) {
    const std::string script = read_source("packaging/completions/grix");
    // The words offered for a "-": compgen -W '...'.
    const std::size_t list = script.find("compgen -W '");
    ASSERT_NE(list, std::string::npos) << "packaging/completions/grix has no compgen -W list";
    const std::size_t list_start = list + std::string("compgen -W '").size();
    const std::vector<std::string> offered_words =
        words_of(script.substr(list_start, script.find('\'', list_start) - list_start));
    const std::set<std::string> offered(offered_words.begin(), offered_words.end());
    // What each value completes to: local -A values=([--name]='words' ...).
    std::map<std::string, std::string> values;
    const std::size_t table = script.find("local -A values=(");
    ASSERT_NE(table, std::string::npos) << "packaging/completions/grix has no table of values";
    std::size_t at = table;
    const std::size_t table_end = script.find("\n    )", table);
    ASSERT_NE(table_end, std::string::npos);
    while ((at = script.find("[-", at)) != std::string::npos && at < table_end) {
        const std::size_t key_end = script.find("]=", at);
        ASSERT_NE(key_end, std::string::npos);
        const std::string key = script.substr(at + 1, key_end - at - 1);
        std::size_t value_start = key_end + 2;
        std::size_t value_end = 0;
        if (script[value_start] == '\'') {
            ++value_start;
            value_end = script.find('\'', value_start);
        } else {
            value_end = script.find_first_of(" \n", value_start);
        }
        values[key] = script.substr(value_start, value_end - value_start);
        at = value_end;
    }

    for (const GrixOption& option : grix_options()) {
        for (std::string spelling : spellings(option)) {
            const bool is_long = spelling.size() > 2;
            if (is_long && takes_value(option)) spelling += "=";
            EXPECT_TRUE(offered.count(spelling) == 1)
                << "packaging/completions/grix does not offer " << spelling << " (add it to the compgen -W list)";
        }
        if (option.long_name == nullptr) continue;
        const std::string name = std::string("--") + option.long_name;
        if (takes_value(option)) {
            const std::string words = option.completion != nullptr ? option.completion : "";
            EXPECT_TRUE(values.count(name) == 1 && values[name] == words)
                << "packaging/completions/grix: " << name << " takes a value: give it [" << name << "]='" << words
                << "' in its table of values";
        } else {
            EXPECT_EQ(values.count(name), 0u) << "packaging/completions/grix: " << name << " takes no value";
        }
    }
    for (const std::string& word : offered) {
        bool known = false;
        for (const GrixOption& option : grix_options()) {
            for (const std::string& spelling : spellings(option)) {
                known = known || word == spelling || word == spelling + "=";
            }
        }
        EXPECT_TRUE(known) << "packaging/completions/grix offers " << word << ", which grix does not know";
    }
}

TEST(OptionTableDocs, TheManualPageListsEveryOption) {
    const std::string page = read_source("man/grix.1");
    const std::size_t section = page.find("\n.SH OPTIONS\n");
    ASSERT_NE(section, std::string::npos) << "man/grix.1 has no OPTIONS section";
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
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
                    plain += '-';
                    ++i;
                } else if (line[i] != '"' && line[i] != ',') {
                    plain += line[i];
                }
            }
            for (const std::string& word : words_of(plain)) {
                if (word[0] == '-') listed.insert(word);
            }
        }
        head = line.rfind(".TP", 0) == 0;
    }
    for (const GrixOption& option : grix_options()) {
        for (std::string spelling : spellings(option)) {
            if (spelling.size() > 2 && takes_value(option)) spelling += "=";
            EXPECT_TRUE(listed.count(spelling) == 1)
                << "man/grix.1 does not list " << spelling << " in OPTIONS (a .TP entry whose head is "
                << spelling << (takes_value(option) ? " and the value's name" : "") << ")";
        }
    }
}

}  // namespace
