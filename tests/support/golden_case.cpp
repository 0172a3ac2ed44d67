#include "support/golden_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "support/drive_alias.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"
#include "support/usage_text.h"
#include "view/view_option_table.h"
#include "view/view_texts.h"

namespace fs = std::filesystem;

namespace {

// Keeps a folder of git's that would otherwise be empty; no case's file.
constexpr char kKeep[] = ".gitkeep";

// The names allowed directly in a case folder. read_golden_case refuses any other, so a new kind
// of file must be added here as well as read there.
const std::set<std::string> kCaseFiles = {"about",    "args",    "cwd",    "fixtures", "in",    "links", "needs",
                                          "out",      "platform", "program", "status", "stderr", "stdin", "stdout"};

const char* const kStandInNames[] = {"root", "dir", "drive", "lower", "alias"};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's one word, without the line end and blanks that follow it.
std::string read_word(const fs::path& path) {
    // Only the end is trimmed; blanks inside or in front stay.
    std::string text = read_text(path);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// Each line of the text without its line feed; a line feed ends a line, so
// that "a\n\n" is "a" and an empty line.
std::vector<std::string> lines_in(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// GoogleTest accepts only ASCII letters, digits and underscores in the name of a parameterized
// test.
bool is_test_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

// Every file and folder below the tree, by its name decoded and "/"
// separated, in the order of those names; the keeping files left out (the
// folder that holds one is an entry of its own).
std::vector<std::pair<std::string, fs::path>> tree_entries(const fs::path& tree) {
    std::vector<std::pair<std::string, fs::path>> entries;
    // A case without in/ or out/ simply has no entries.
    if (!fs::is_directory(tree)) return entries;
    for (auto it = fs::recursive_directory_iterator(tree); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename() == kKeep) continue;
        // Decoding comes before the sort, so the order is that of the real names: a source file
        // a%20b counts as "a b".
        entries.emplace_back(decode_escapes(generic_bytes(it->path().lexically_relative(tree))), it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

const char* this_platform() {
#ifdef _WIN32
    return "windows";
#else
    return "posix";
#endif
}

fs::path golden_cases_folder() { return fs::path(GRIX_SOURCE_DIR) / "tests" / "cases"; }

std::vector<std::string> golden_case_names(std::vector<std::string>* refused) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a cases folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(golden_cases_folder(), error)) {
        if (!entry.is_directory()) continue;
        const std::string name = generic_bytes(entry.path().filename());
        const fs::path platform = entry.path() / "platform";
        // Tested before the name, so a case of the other platform is not reported as refused.
        // Without a platform file the case belongs to both.
        if (fs::exists(platform) && read_word(platform) != this_platform()) continue;
        if (is_test_name(name)) {
            names.push_back(name);
        } else if (refused != nullptr) {
            refused->push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string decode_escapes(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Anything but two hexadecimal digits after the "%" leaves it as it is. The output is not
        // decoded again, so "%2541" gives the text "%41", while "%41" gives "A".
        if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0) {
            out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool read_golden_case(const fs::path& folder, GoldenCase* out, std::string* problem) {
    // Filled apart from *out, which is written only once the whole folder has been read; on
    // failure it keeps its old value.
    GoldenCase c;
    c.folder = folder;
    if (!fs::is_directory(folder)) {
        *problem = "no folder " + folder.string();
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = generic_bytes(entry.path().filename());
        if (kCaseFiles.count(name) == 0) {
            *problem = "unknown file " + name + " (tests/cases/README.md lists a case's files)";
            return false;
        }
    }
    const fs::path args = folder / "args";
    if (fs::exists(args)) {
        // Each line is one argument, and an empty line is an empty argument; an empty file gives
        // none.
        for (const std::string& line : lines_in(read_text(args))) c.args.push_back(decode_escapes(line));
    }
    if (fs::exists(folder / "status")) {
        c.status_name = read_word(folder / "status");
        if (!status_named(c.status_name.c_str(), &c.status)) {
            *problem = "status: no status is named " + c.status_name;
            return false;
        }
    }
    if (fs::exists(folder / "program")) {
        const std::string program = read_word(folder / "program");
        if (program == "grix-view") {
            c.program = Program::grix_view;
        } else if (program != "grix") {
            *problem = "program: " + program + " is neither grix nor grix-view";
            return false;
        }
    }
    if (fs::exists(folder / "platform")) {
        c.platform = read_word(folder / "platform");
        if (c.platform != "posix" && c.platform != "windows") {
            *problem = "platform: " + c.platform + " is neither posix nor windows";
            return false;
        }
    }
    if (fs::exists(folder / "needs")) {
        c.needs = read_word(folder / "needs");
        if (c.needs != "giflib") {
            *problem = "needs: " + c.needs + " is not giflib";
            return false;
        }
    }
    if (fs::exists(folder / "stdout")) {
        // Tells an empty file, which demands no output, from an absent one, which stands for the
        // status message.
        c.has_stdout = true;
        c.stdout_text = read_text(folder / "stdout");
    }
    if (fs::exists(folder / "stderr")) c.stderr_text = read_text(folder / "stderr");
    // Decoded after the trimming, so a folder name that ends in a blank can be written with %20.
    if (fs::exists(folder / "cwd")) c.cwd = decode_escapes(read_word(folder / "cwd"));
    if (fs::exists(folder / "stdin")) {
        c.has_stdin = true;
        c.stdin_bytes = read_text(folder / "stdin");
    }
    if (fs::exists(folder / "links")) {
        for (const std::string& line : lines_in(read_text(folder / "links"))) {
            if (line.empty()) continue;
            // The first arrow splits the line before either side is decoded, so a name that itself
            // holds " -> " can be written with an escaped blank.
            const std::size_t arrow = line.find(" -> ");
            if (arrow == std::string::npos) {
                *problem = "links: " + line + " is not NAME -> TARGET";
                return false;
            }
            c.links.emplace_back(decode_escapes(line.substr(0, arrow)), decode_escapes(line.substr(arrow + 4)));
        }
    }
    if (fs::exists(folder / "fixtures")) {
        for (const std::string& line : lines_in(read_text(folder / "fixtures"))) {
            if (!line.empty()) c.fixtures.push_back(line);
        }
    }
    *out = std::move(c);
    return true;
}

std::string status_message_in(Program program, Status status, Stream stream, const std::vector<std::string>& args) {
    if (program == Program::grix) {
        return stream == Stream::output ? expected_stdout(status, args) : status_on_standard_error(status);
    }
    // So a grix-view case without a stdout file expects that stream to be empty.
    if (stream == Stream::output) return "";
    return expected_view_message(status);
}

bool usage_in(Program program, Stream stream, std::string* text) {
    if (program == Program::grix && stream == Stream::output) {
        *text = expected_usage();
        return true;
    }
    if (program == Program::grix_view && stream == Stream::error) {
        std::string synopsis;
        write_view_synopsis(view_pipe_language(), string_sink(&synopsis));
        *text = error_text(synopsis);
        return true;
    }
    return false;
}

std::string expected_stream(const GoldenCase& c, Stream stream, const std::map<std::string, std::string>& stand_ins) {
    const bool output = stream == Stream::output;
    const std::string text = output ? (c.has_stdout ? c.stdout_text : "[status]\n") : c.stderr_text;
    std::string expected;
    for (std::string line : lines_of(text)) {
        // lines_of leaves the line feed on each line; it is taken off only to compare with the
        // tokens.
        const std::string word = line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
        if (word == "[status]") {
            // The token's own line feed is dropped, as the message brings its line end with it.
            // The same holds for the other tokens.
            expected += status_message_in(c.program, c.status, stream, c.args);
        } else if (word == "[banner]" && c.program == Program::grix && !output) {
            expected += expected_stderr();
        } else if (std::string usage; word == "[usage]" && usage_in(c.program, stream, &usage)) {
            // The text is set only when usage_in returns true; otherwise the line falls through to
            // the token check below.
            expected += usage;
        } else if (word == "[version]" && c.program == Program::grix && output) {
            expected += expected_version();
        } else if (word.size() > 2 && word.front() == '[' && word.back() == ']' &&
                   word.find(' ') == std::string::npos) {
            // Catches misspelt tokens and known ones on the wrong stream, such as [banner] on
            // standard output. A bracketed line with a blank in it is plain text.
            ADD_FAILURE() << (output ? "stdout" : "stderr") << ": no token " << word << " for this program there";
        } else {
            std::string missing;
            if (!replace_stand_ins(line, stand_ins, &missing)) {
                ADD_FAILURE() << "the stand-in {" << missing << "} has no value on this platform";
            }
            // Standard output is compared byte for byte as the file has it.
            expected += output ? line : error_text(line);
        }
    }
    return expected;
}

std::map<std::string, std::string> stand_ins_for(const fs::path& root) {
    const std::string native = native_bytes(root);
    std::map<std::string, std::string> values{{"root", native}};
#ifdef _WIN32
    // The folder must start with a drive: "C:\run" gives {dir} "\run", {drive} "C:" and {lower}
    // "c:".
    values["dir"] = native.substr(2);
    values["drive"] = native.substr(0, 2);
    values["lower"] = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(native[0])))) + ":";
    const std::string alias = drive_alias(native);
    // Left out when there is no second letter, so that a case using {alias} fails by name instead
    // of running with an empty value.
    if (!alias.empty()) values["alias"] = alias;
#else
    // A rooted name in Windows' spelling: the separating "\" reaches the
    // system as "/".
    std::string dir = native;
    std::replace(dir.begin(), dir.end(), '/', '\\');
    values["dir"] = dir;
#endif
    return values;
}

bool replace_stand_ins(std::string& text, const std::map<std::string, std::string>& stand_ins, std::string* missing) {
    // Each name scans the text from its start, so a value put in for an earlier name is searched
    // for the later ones. Braces around other words stay. On failure the text keeps the
    // replacements already made.
    for (const char* name : kStandInNames) {
        const std::string key = std::string("{") + name + "}";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            const auto value = stand_ins.find(name);
            if (value == stand_ins.end()) {
                *missing = name;
                return false;
            }
            text.replace(at, key.size(), value->second);
            // Going on behind the value keeps the loop from matching inside what it has just put
            // in.
            at += value->second.size();
        }
    }
    return true;
}

void lay_out_case(const GoldenCase& c, const fs::path& root) {
    // In the order of the names, so that a system that lists a folder in the
    // order its entries were made lists it alike on every run.
    for (const auto& [name, source] : tree_entries(c.folder / "in")) {
        const fs::path target = root / path_from_bytes(name);
        if (fs::is_directory(source)) {
            // A folder sorts before what it holds, and an empty one is made only by this branch.
            fs::create_directories(target);
            continue;
        }
        fs::create_directories(target.parent_path());
        // copy_file throws when the target exists, so a fixture must not share its file name with
        // a top-level entry of in/ or with another fixture.
        fs::copy_file(source, target);
    }
    for (const auto& [name, target] : c.links) {
        const fs::path link = root / path_from_bytes(name);
        fs::create_directories(link.parent_path());
        // The target is stored as given, relative to the link's own folder, and need not exist.
        fs::create_symlink(path_from_bytes(target), link);
    }
    for (const std::string& fixture : c.fixtures) {
        const fs::path source = fs::path(GRIX_SOURCE_DIR) / fixture;
        // A failed ASSERT returns from this function only, leaving the remaining fixtures
        // uncopied; the caller has to check for a fatal failure before it runs the program.
        ASSERT_TRUE(fs::is_regular_file(source)) << "fixtures: no file " << source;
        fs::copy_file(source, root / source.filename());
    }
}

std::map<std::string, std::string> expected_after(const GoldenCase& c, const std::map<std::string, std::string>& before) {
    // out/ can add or replace an entry but not take one away, so an input that the run deletes is
    // reported as missing.
    std::map<std::string, std::string> expected = before;
    const fs::path out = c.folder / "out";
    for (const auto& [name, source] : tree_entries(out)) {
        expected[name] = fs::is_directory(source) ? "<dir>" : read_text(source);
    }
    return expected;
}

namespace {

// Folders and links are told from files by the marker at the start of the text: "<link>a.png"
// reads as a link to a.png, the marker being 6 characters long.
std::string kind_of(const std::string& entry) {
    if (entry == "<dir>") return "a folder";
    if (entry.rfind("<link>", 0) == 0) return "a link to " + entry.substr(6);
    return "a file of " + std::to_string(entry.size()) + " bytes";
}

}  // namespace

void expect_entries(const std::map<std::string, std::string>& after, const std::map<std::string, std::string>& expected) {
    for (const auto& [name, content] : expected) {
        const auto found = after.find(name);
        if (found == after.end()) {
            ADD_FAILURE() << "missing: " << name << ", " << kind_of(content);
        } else if (found->second != content) {
            ADD_FAILURE() << name << ": " << kind_of(found->second) << ", expected "
                          << (kind_of(found->second) == kind_of(content) ? "other bytes" : kind_of(content));
        }
    }
    // The first pass sees only the expected names; this one finds what the run left in addition.
    for (const auto& [name, content] : after) {
        if (expected.count(name) == 0) ADD_FAILURE() << "unexpected: " << name << ", " << kind_of(content);
    }
}

bool golden_case_can_run(const GoldenCase& c) {
#if defined(GRIX_HAVE_GIFLIB)
    // Looks only at needs; the platform was already sorted out by golden_case_names.
    return c.needs.empty() || c.needs == "giflib";
#else
    return c.needs.empty();
#endif
}
