// The manual pages are written by hand, so they drift from the programs
// unless something holds them to them: here the OPTIONS list of each page is
// held to the program's option table (the same one --help is made from), and
// its EXIT STATUS list to the statuses the program can end with, whose
// messages come from the status tables. The table of statuses in the
// markdown pages is held to grix's page. Each failure says which file to
// change and what to write there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/grix_options.h"
#include "common/status_texts.h"
#include "support/grix_e2e.h"
#include "support/source_files.h"
#include "support/usage_text.h"
#include "view/view_option_table.h"
#include "view/view_texts.h"

namespace {

// The arguments of a macro line, quotes taken as groff takes them.
std::vector<std::string> macro_arguments(const std::string& rest) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        if (i >= rest.size()) break;
        std::string arg;
        if (rest[i] == '"') {
            ++i;
            while (i < rest.size() && rest[i] != '"') arg += rest[i++];
            ++i;
        } else {
            while (i < rest.size() && rest[i] != ' ') arg += rest[i++];
        }
        args.push_back(arg);
    }
    return args;
}

// The text a reader sees of roff escapes: font changes dropped, "\-" a
// hyphen, the few named characters the pages use as ASCII.
std::string plain_escapes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == 'f' && i + 2 < text.size()) {
            i += 2;
        } else if (next == '-' || next == '.' || next == 'e') {
            out += next == 'e' ? '\\' : next;
            ++i;
        } else if (next == '&') {
            ++i;
        } else if (next == '(' && i + 3 < text.size()) {
            const std::string name = text.substr(i + 2, 2);
            out += name == "mu" ? "x" : name == "aq" ? "'" : name == "lq" || name == "rq" ? "\"" : "";
            i += 3;
        } else {
            out += next;
            ++i;
        }
    }
    return out;
}

// A line of the page as it reads: a macro's arguments run together where
// the macro alternates fonts (.BR, .BI ...), else joined by spaces; a
// request that shows nothing is empty.
std::string rendered_line(const std::string& line) {
    if (line.empty() || line[0] != '.') return plain_escapes(line);
    const std::size_t space = line.find(' ');
    const std::string macro = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
    const std::vector<std::string> args =
        macro_arguments(space == std::string::npos ? std::string() : line.substr(space + 1));
    const bool alternating = macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos &&
                             std::string("BIR").find(macro[1]) != std::string::npos;
    if (macro != "B" && macro != "I" && !alternating) return "";
    std::string out;
    for (const std::string& arg : args) {
        if (!out.empty() && !alternating) out += ' ';
        out += arg;
    }
    return plain_escapes(out);
}

// One .TP entry of a section: its head line as it reads and its body's text
// on one line.
struct Entry {
    std::string head;
    std::string body;
};

// The section's .TP entries; an entry ends at the next .TP, .PP or the end.
std::optional<std::vector<Entry>> section_entries(const std::string& page, const std::string& title,
                                                 std::string* whole_text) {
    const std::vector<std::string> lines = text_lines(page);
    std::vector<Entry> entries;
    bool inside = false;
    bool found = false;
    Entry* open = nullptr;
    bool head_next = false;
    for (const std::string& line : lines) {
        if (line.rfind(".SH ", 0) == 0) {
            inside = line == ".SH " + title;
            found = found || inside;
            open = nullptr;
            continue;
        }
        if (!inside) continue;
        if (whole_text != nullptr) whole_text->append(rendered_line(line)).append(" ");
        if (line.rfind(".TP", 0) == 0) {
            entries.push_back({});
            open = &entries.back();
            head_next = true;
            continue;
        }
        if (line.rfind(".PP", 0) == 0 || line.rfind(".RS", 0) == 0) open = nullptr;
        if (open == nullptr) continue;
        if (head_next) {
            open->head = rendered_line(line);
            head_next = false;
        } else {
            const std::string text = rendered_line(line);
            if (!text.empty()) open->body.append(open->body.empty() ? "" : " ").append(text);
        }
    }
    if (!found) return std::nullopt;
    return entries;
}

// What the usage line of an option states that the page must state too: a
// default ("default 128", "(default)"), a range ("0 to 3", "0-3"), a
// multiple ("a multiple of 8"). Each is a piece of text the page's entry
// holds, and the usage words it was read from.
struct StatedFact {
    std::string page_text;  // what the entry must hold, digits without commas
    std::string usage_words;
};

std::vector<StatedFact> stated_facts(const std::string& usage) {
    std::vector<StatedFact> facts;
    const auto number_at = [&](std::size_t at) {
        std::size_t end = at;
        while (end < usage.size() && std::isdigit(static_cast<unsigned char>(usage[end])) != 0) ++end;
        return usage.substr(at, end - at);
    };
    for (std::size_t at = usage.find("default"); at != std::string::npos; at = usage.find("default", at + 1)) {
        std::size_t value = at + std::string("default").size();
        while (value < usage.size() && (usage[value] == ' ' || usage[value] == ':')) ++value;
        const std::string number = number_at(value);
        facts.push_back({"default", "default"});
        if (!number.empty()) facts.push_back({number, usage.substr(at, value - at) + number});
    }
    for (std::size_t at = usage.find("multiple of "); at != std::string::npos;
         at = usage.find("multiple of ", at + 1)) {
        const std::string number = number_at(at + std::string("multiple of ").size());
        if (!number.empty()) facts.push_back({"multiple of " + number, "multiple of " + number});
    }
    for (std::size_t i = 0; i < usage.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(usage[i])) == 0 ||
            (i > 0 && std::isalnum(static_cast<unsigned char>(usage[i - 1])) != 0)) {
            continue;
        }
        const std::string low = number_at(i);
        const std::size_t after = i + low.size();
        for (const char* joint : {" to ", "-"}) {
            const std::string between = joint;
            if (usage.compare(after, between.size(), between) != 0) continue;
            const std::string high = number_at(after + between.size());
            if (!high.empty()) facts.push_back({low + " to " + high, low + between + high});
        }
    }
    return facts;
}

// The entry's text with the commas of numbers (268,435,456) and the ranges
// written "0-3" made as the facts are.
std::string comparable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool between_digits = i > 0 && i + 1 < text.size() &&
                                    std::isdigit(static_cast<unsigned char>(text[i - 1])) != 0 &&
                                    std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0;
        if (between_digits && text[i] == ',') continue;
        if (between_digits && text[i] == '-') {
            out += " to ";
            continue;
        }
        out += text[i];
    }
    return out;
}

// Whether the entry's text holds the fact: a number as a whole number, not
// as the digits of a larger one.
bool holds(const std::string& text, const std::string& fact) {
    const bool number = fact.find_first_not_of("0123456789") == std::string::npos;
    for (std::size_t at = text.find(fact); at != std::string::npos; at = text.find(fact, at + 1)) {
        if (!number) return true;
        const std::size_t after = at + fact.size();
        const bool digit_before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])) != 0;
        const bool digit_after = after < text.size() && std::isdigit(static_cast<unsigned char>(text[after])) != 0;
        if (!digit_before && !digit_after) return true;
    }
    return false;
}

// The long name or letter an entry's head is about: "--sheet" of
// "--sheet=WxH", "-w" of "-w width, --width=width".
std::vector<std::string> head_spellings(const std::string& head) {
    std::vector<std::string> out;
    std::istringstream in(head);
    std::string word;
    while (in >> word) {
        if (word.empty() || word[0] != '-') continue;
        word = word.substr(0, word.find('='));
        while (!word.empty() && word.back() == ',') word.pop_back();
        out.push_back(word);
    }
    return out;
}

template <class Options>
std::vector<std::string> row_spellings(const OptionRow<Options>& row) {
    if (row.action == OptionAction::end_of_options) return {"--"};
    std::vector<std::string> out;
    if (row.letter != '\0') out.push_back(std::string("-") + row.letter);
    if (row.long_name != nullptr) out.push_back(std::string("--") + row.long_name);
    return out;
}

template <class Options>
void check_options(const char* program, const char* page_path, std::span<const OptionRow<Options>> rows) {
    const std::optional<std::string> page = read_source_file(page_path);
    ASSERT_TRUE(page.has_value()) << "cannot read " << page_path;
    const std::optional<std::vector<Entry>> entries = section_entries(*page, "OPTIONS", nullptr);
    ASSERT_TRUE(entries.has_value()) << page_path << " has no .SH OPTIONS section";

    std::vector<bool> used(entries->size(), false);
    for (const OptionRow<Options>& row : rows) {
        std::string spelling;
        write_spelling(row, MessageLanguage::english, string_sink(&spelling));
        const std::string usage = in_language(row.usage, MessageLanguage::english);
        const std::vector<std::string> names = row_spellings(row);
        std::vector<std::size_t> about;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const std::vector<std::string> said = head_spellings((*entries)[i].head);
            for (const std::string& name : names) {
                if (std::find(said.begin(), said.end(), name) != said.end()) {
                    about.push_back(i);
                    break;
                }
            }
        }
        if (about.empty()) {
            ADD_FAILURE() << page_path << ", OPTIONS: " << program << " has " << spelling
                          << " but the page has no entry for it: add a .TP entry whose head reads \"" << spelling
                          << "\" and says: " << usage;
            continue;
        }
        if (about.size() > 1) {
            ADD_FAILURE() << page_path << ", OPTIONS: " << about.size() << " entries are about " << spelling
                          << ": keep one";
        }
        for (std::size_t i : about) used[i] = true;
        const Entry& entry = (*entries)[about.front()];
        EXPECT_EQ(entry.head, spelling) << page_path << ", OPTIONS: the head of the entry of " << names.back()
                                        << " reads \"" << entry.head << "\", but " << program
                                        << "'s usage text spells it \"" << spelling
                                        << "\": make the head read so (value names as the option table gives them)";
        const std::string body = comparable(entry.body);
        for (const StatedFact& fact : stated_facts(usage)) {
            EXPECT_TRUE(holds(body, fact.page_text))
                << page_path << ", OPTIONS: the usage text of " << spelling << " says \"" << fact.usage_words
                << "\" (" << usage << "), but its entry does not: say \"" << fact.page_text
                << "\" in it, or change the option table's text. The entry: " << entry.body;
        }
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        EXPECT_TRUE(used[i]) << page_path << ", OPTIONS: the entry \"" << (*entries)[i].head << "\" is no option of "
                             << program << "'s table: remove it, or add the option to the table";
    }
}

// The number an EXIT STATUS entry's head gives, or -1.
int status_number(const std::string& head) {
    if (head.empty() || head.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(head);
}

// The first clause of a text: up to its first ':', ';' or '.' before a
// space or the end.
std::string first_clause(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool ends = i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n';
        if ((text[i] == ':' || text[i] == ';' || text[i] == '.') && ends) return text.substr(0, i);
    }
    return text;
}

std::string first_words(const std::string& text, int count) {
    std::istringstream in(text);
    std::string word;
    std::string out;
    for (int i = 0; i < count && in >> word; ++i) out.append(i == 0 ? "" : " ").append(word);
    return out;
}

std::string without_line_feed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A status and the English messages it can have, one per kind of run.
struct EndingStatus {
    Status status;
    std::vector<std::string> messages;
};

std::vector<EndingStatus> grix_endings() {
    ConvertOptions sheet;
    sheet.sheet.cell_width = 8;
    sheet.sheet.cell_height = 8;
    ConvertOptions sprite;
    sprite.mode = Mode::psp_sprite;
    ConvertOptions by_colour;
    by_colour.by_colour = true;
    std::vector<EndingStatus> endings{{Status::ok, {}}};
    for (int code = 0; code <= 255; ++code) {
        const Status status = status_of_exit(code);
        if (status_text(status) == nullptr) continue;
        EndingStatus ending{status, {}};
        const ConvertOptions* const runs[] = {nullptr, &sheet, &sprite, &by_colour};
        for (const ConvertOptions* run : runs) {
            const std::string message = without_line_feed(status_text_english(status, run));
            if (std::find(ending.messages.begin(), ending.messages.end(), message) == ending.messages.end()) {
                ending.messages.push_back(message);
            }
        }
        endings.push_back(ending);
    }
    return endings;
}

std::vector<EndingStatus> view_endings() {
    std::vector<EndingStatus> endings{{Status::ok, {}}};
    for (int code = 0; code <= 255; ++code) {
        const Status status = status_of_exit(code);
        const char* text = view_status_text(status, true);
        // A missing name is said in grix's words of no_input, but it is a
        // wrong command line, which ends with bad_option (checked below).
        if (text == nullptr || status == Status::no_input) continue;
        endings.push_back({status, {without_line_feed(text)}});
    }
    return endings;
}

// The status numbers an EXIT STATUS section gives, each with its entry's
// text; a number given twice is a failure.
std::map<int, std::string> page_statuses(const char* page_path, const std::string& page, std::string* whole) {
    std::map<int, std::string> listed;
    const std::optional<std::vector<Entry>> entries = section_entries(page, "EXIT STATUS", whole);
    EXPECT_TRUE(entries.has_value()) << page_path << " has no .SH EXIT STATUS section";
    if (!entries.has_value()) return listed;
    for (const Entry& entry : *entries) {
        const int number = status_number(entry.head);
        EXPECT_GE(number, 0) << page_path << ", EXIT STATUS: the entry \"" << entry.head
                             << "\" is no status number: its head is the number alone (.B 12)";
        if (number < 0) continue;
        EXPECT_EQ(listed.count(number), 0u)
            << page_path << ", EXIT STATUS: status " << number << " is listed twice: keep one entry";
        listed[number] = entry.body;
    }
    return listed;
}

void check_exit_statuses(const char* program, const char* page_path, const std::vector<EndingStatus>& endings) {
    const std::optional<std::string> page = read_source_file(page_path);
    ASSERT_TRUE(page.has_value()) << "cannot read " << page_path;
    std::string whole;
    std::map<int, std::string> listed = page_statuses(page_path, *page, &whole);
    for (const EndingStatus& ending : endings) {
        const int number = exit_status(ending.status);
        const auto entry = listed.find(number);
        if (entry == listed.end()) {
            ADD_FAILURE() << page_path << ", EXIT STATUS: " << program << " can end with status " << number << " ("
                          << status_name(ending.status) << ") but the page does not list it: add \".TP\", \".B "
                          << number << "\" and when it is given"
                          << (ending.messages.empty() ? "" : "; its message is \"" + ending.messages.front() + "\"");
            continue;
        }
        // An entry that opens with the words of the status's message quotes
        // it, and then says its first clause as the message does.
        const std::string& body = entry->second;
        bool quotes = false;
        bool agrees = false;
        for (const std::string& message : ending.messages) {
            if (first_words(body, 3) != first_words(message, 3)) continue;
            quotes = true;
            agrees = agrees || first_clause(body) == first_clause(message);
        }
        EXPECT_TRUE(!quotes || agrees) << page_path << ", EXIT STATUS: the entry of status " << number
                                       << " opens as its message does but says \"" << first_clause(body)
                                       << "\", and the message says \"" << first_clause(ending.messages.front())
                                       << "\": make the entry open with the message's words, or change the message";
        listed.erase(entry);
    }
    for (const auto& [number, body] : listed) {
        ADD_FAILURE() << page_path << ", EXIT STATUS: status " << number << " is listed, but " << program
                      << " never ends with it: remove its entry (" << body << ")";
    }
}

TEST(ManualPages, OptionsAreTheOptionTablesWithTheirValuesAndDefaults) {
    check_options("grix", "man/grix.1", grix_options());
    check_options("grix-view", "man/grix-view.1", view_option_rows());
}

TEST(ManualPages, ExitStatusesAreThoseTheProgramsEndWith) {
    check_exit_statuses("grix", "man/grix.1", grix_endings());
    check_exit_statuses("grix-view", "man/grix-view.1", view_endings());

    // grix never gives 3, and its page says so beside the list.
    const std::optional<std::string> page = read_source_file("man/grix.1");
    ASSERT_TRUE(page.has_value());
    std::string whole;
    page_statuses("man/grix.1", *page, &whole);
    EXPECT_NE(whole.find("Status 3 is never used."), std::string::npos)
        << "man/grix.1, EXIT STATUS: say \"Status 3 is never used.\" below the list";
}

TEST(ManualPages, GrixViewEndsAMissingNameAsAWrongCommandLine) {
    // The one status whose message grix-view says but does not end with.
    const TempFolder folder;
    const ProcessResult run = run_process(GRIX_VIEW_BINARY, {}, folder.path.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(run), Status::bad_option);
    // In English under the C locale, but as Shift_JIS in a pipe on Windows.
    const bool said = run.err.find(without_line_feed(view_status_text(Status::no_input, true))) != std::string::npos ||
                      run.err.find(without_line_feed(view_status_text(Status::no_input, false))) != std::string::npos;
    EXPECT_TRUE(said) << run.err;
}

// The rows of the table under the "Exit statuses" heading of a markdown
// page: each status number and its meaning.
std::optional<std::map<int, std::string>> markdown_statuses(const std::string& text, std::string* problem) {
    const std::vector<std::string> lines = text_lines(text);
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::string& line = lines[at++];
        const std::size_t hashes = line.find_first_not_of('#');
        if (hashes != 0 && hashes != std::string::npos && line.substr(hashes) == " Exit statuses") break;
        if (at == lines.size()) return std::nullopt;
    }
    std::map<int, std::string> rows;
    for (; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (line.rfind('#', 0) == 0) break;
        if (line.rfind('|', 0) != 0) {
            if (!rows.empty()) break;
            continue;
        }
        const std::size_t first_end = line.find('|', 1);
        const std::string cell = line.substr(1, first_end - 1);
        const std::size_t start = cell.find_first_not_of(' ');
        const std::size_t end = cell.find_last_not_of(' ');
        const std::string number = start == std::string::npos ? "" : cell.substr(start, end - start + 1);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::size_t meaning_end = line.find('|', first_end + 1);
        if (rows.count(std::stoi(number)) != 0) *problem += "status " + number + " has two rows; ";
        rows[std::stoi(number)] = line.substr(first_end + 1, meaning_end - first_end - 1);
    }
    return rows;
}

TEST(ManualPages, TheMarkdownTableOfStatusesHasThePagesNumbers) {
    std::string source = "docs/messages.md";
    std::optional<std::string> text = read_source_file(source);
    if (!text.has_value()) {
        source = "README.md";
        text = read_source_file(source);
    }
    ASSERT_TRUE(text.has_value()) << "neither docs/messages.md nor README.md can be read";
    std::string problem;
    const std::optional<std::map<int, std::string>> rows = markdown_statuses(*text, &problem);
    ASSERT_TRUE(rows.has_value()) << source << " has no heading \"Exit statuses\"";
    EXPECT_EQ(problem, "") << source << ", Exit statuses: keep one row of each";

    const std::optional<std::string> page = read_source_file("man/grix.1");
    ASSERT_TRUE(page.has_value());
    std::string whole;
    const std::map<int, std::string> listed = page_statuses("man/grix.1", *page, &whole);
    for (const auto& [number, body] : listed) {
        EXPECT_EQ(rows->count(number), 1u) << source << ", Exit statuses: man/grix.1 lists status " << number
                                           << " but the table has no row \"| " << number << " | ... |\": add one ("
                                           << body << "), or remove the page's entry if grix never gives it";
    }
    for (const auto& [number, meaning] : *rows) {
        if (listed.count(number) != 0) continue;
        EXPECT_NE(meaning.find("(not used)"), std::string::npos)
            << source << ", Exit statuses: the row of status " << number
            << " is a status man/grix.1 does not list: remove the row, or say \"(not used)\" in it";
    }
    ASSERT_EQ(rows->count(3), 1u) << source << ", Exit statuses: keep the row \"| 3 | (not used) | |\"";
    EXPECT_NE(rows->at(3).find("(not used)"), std::string::npos)
        << source << ", Exit statuses: the row of status 3 says \"(not used)\"";
}

}  // namespace
