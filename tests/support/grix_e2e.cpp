/*
 * Builds folders for the end-to-end tests, runs the grix binary inside them and checks what it
 * leaves behind and prints. A case describes its files as Entry values, lay_out writes them,
 * snapshot records the folder, run_grix starts the binary, and expect_files compares a second
 * snapshot with the first. The expected texts are put together from the status, usage, banner and
 * licence functions, with the language taken from runs_in_english and the line ends from the
 * platform. The first snapshot belongs after lay_out and before the run, or the laid out files
 * would count as unexpected.
 */
#include "support/grix_e2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "cli/options_parser.h"
#include "cli/status_messages.h"
#include "common/status_texts.h"
#include "support/native_names.h"
#include "support/png_builder.h"
#include "support/usage_text.h"
#include "view/view_texts.h"

namespace fs = std::filesystem;

namespace {

// By path, not by name: a name string would not reach Windows in its code page.
bool write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

Entry bmp_file(const std::string& path, int width, int height, std::uint16_t bit_count) {
    Entry entry{Entry::Kind::bmp, path, {}, {}};
    entry.picture.width = width;
    entry.picture.height = height;
    entry.picture.bit_count = bit_count;
    // The four grey entries only, so that no case meets a warning it does not ask for.
    for (int i = 0; i < width * height; ++i) {
        // The row number i / width shifts the pattern, so that at width 16 neighbouring rows
        // differ: the first starts 0, 3, 2, 1 and the second, from i = 16, starts with (112 + 1) %
        // 4 = 1.
        entry.picture.indices.push_back(static_cast<std::uint8_t>((i * 7 + i / width) % 4));
    }
    return entry;
}

Entry bytes_file(const std::string& path, const std::string& bytes) { return {Entry::Kind::bytes, path, {}, bytes}; }
Entry png_file(const std::string& path, int width, int height) {
    TestPng png;
    png.width = static_cast<std::uint32_t>(width);
    png.height = static_cast<std::uint32_t>(height);
    // Two bits a sample reach exactly the four palette entries, and the % 4 below keeps the
    // samples within 0 to 3.
    png.bit_depth = 2;
    png.palette = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
    for (int i = 0; i < width * height; ++i) png.samples.push_back(static_cast<std::uint16_t>((i * 5 + i / width) % 4));
    // The PNG is encoded here and travels as a plain bytes entry, so lay_out needs no case for it;
    // a bmp entry keeps its picture until lay_out encodes it.
    const std::vector<std::uint8_t> bytes = make_png(png);
    return bytes_file(path, text_of(bytes));
}

Entry folder(const std::string& path) { return {Entry::Kind::folder, path, {}, {}}; }
// The target is handed on unchanged, so a relative one is resolved from the folder of the link,
// not from the root of the layout.
Entry symlink_file(const std::string& path, const std::string& target) { return {Entry::Kind::link, path, {}, target}; }

Expected wrote(const std::string& path, long long size, const std::string& contains) {
    return Expected{path, size, contains};
}

fs::path make_temp_folder() {
    std::random_device random;
    for (;;) {
        fs::path candidate = fs::temp_directory_path() / ("grix_e2e_" + std::to_string(random()));
        // create_directory returns false for a folder that is already there, which leads to
        // another number; other errors throw and so end the loop.
        if (fs::create_directory(candidate)) return candidate;
    }
}

// Takes the error_code overload because the destructor of TempFolder calls this, and an exception
// leaving a destructor would end the whole test program.
void remove_temp_folder(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// Writes the entries in the order given. A failed ASSERT returns from this function only, so the
// calling test goes on unless it checks for the failure itself.
void lay_out(const fs::path& root, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        const fs::path target = root / path_from_bytes(entry.path);
        // The folders above an entry are made on the way, so a case lists a folder only when it
        // matters by itself, such as an empty one.
        fs::create_directories(target.parent_path());
        switch (entry.kind) {
            case Entry::Kind::bmp: ASSERT_TRUE(write_bytes(target, make_bmp(entry.picture))) << entry.path; break;
            case Entry::Kind::bytes: {
                // The braces end the stream's life here, which closes the file before the next
                // entry, and keep the later case labels from jumping past its initialisation.
                std::ofstream out(target, std::ios::binary);
                out << entry.text;
                ASSERT_TRUE(static_cast<bool>(out)) << entry.path;
                break;
            }
            case Entry::Kind::folder: fs::create_directories(target); break;
            // The target need not exist, so a case can lay out a dangling link or list the link
            // before its file.
            case Entry::Kind::link: fs::create_symlink(entry.text, target); break;
        }
    }
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> result;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = generic_bytes(it->path().lexically_relative(root));
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be recorded as "<dir>" and its target lost.
        if (it->is_symlink()) {
            result[name] = "<link>" + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            result[name] = "<dir>";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            result[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return result;
}

void expect_files(const fs::path& root, const std::map<std::string, std::string>& before,
                  const std::vector<Expected>& written) {
    // Kept whole for the check of removed files at the end, as the copy below loses the files that
    // were expected.
    const std::map<std::string, std::string> all_after = snapshot(root);
    std::map<std::string, std::string> after = all_after;
    for (const Expected& file : written) {
        auto found = after.find(file.path);
        if (found == after.end()) {
            ADD_FAILURE() << "missing: " << file.path;
            continue;
        }
        if (file.size >= 0) {
            EXPECT_EQ(static_cast<long long>(found->second.size()), file.size) << file.path;
        }
        if (!file.contains.empty()) {
            EXPECT_NE(found->second.find(file.contains), std::string::npos) << file.path << " lacks its content";
        }
        // What was announced is taken out, so that the rest must equal the state before the run. A
        // path listed twice in written is therefore reported as missing the second time.
        after.erase(found);
    }
    for (const auto& [name, content] : after) {
        auto old = before.find(name);
        if (old == before.end()) {
            ADD_FAILURE() << "unexpected: " << name;
        } else if (old->second != content) {
            ADD_FAILURE() << "changed: " << name;
        }
    }
    for (const auto& [name, ignored] : before) {
        // Looked up in the full snapshot: an expected file that was overwritten is gone from after
        // but was not removed.
        EXPECT_TRUE(all_after.count(name) != 0) << "removed: " << name;
    }
}

ProcessResult run_grix(const fs::path& folder, const std::vector<std::string>& args,
                       const std::vector<EnvVar>& extra_env) {
    // A plain locale unless the case asks for another, whatever the test's own.
    std::vector<EnvVar> env{{"LC_ALL", "C"}};
    // The case's variables come after the default, so an LC_ALL of its own is the later of the
    // two.
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    ProcessResult result = run_process(GRIX_BINARY, args, native_bytes(folder), env);
    // EXPECT and not ASSERT, which can only be used in functions returning void; the result is
    // returned even when the process did not start.
    EXPECT_TRUE(result.started) << GRIX_BINARY;
    return result;
}

ProcessResult run_grix_with_input(const fs::path& folder, const std::vector<std::string>& args,
                                  const std::string& input, const std::vector<EnvVar>& extra_env) {
    std::vector<EnvVar> env{{"LC_ALL", "C"}};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    ProcessResult result = run_process_with_input(GRIX_BINARY, args, native_bytes(folder), input, env);
    EXPECT_TRUE(result.started) << GRIX_BINARY;
    return result;
}

// Expects bare line feeds: "a\nb" becomes "a\r\nb", while text that already has CR LF would end up
// with two carriage returns.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string error_text(const std::string& text) {
#ifdef _WIN32
    return crlf(text);
#else
    return text;
#endif
}

std::string output_text(const std::string& text) { return error_text(text); }

MessageLanguage view_pipe_language() {
#ifdef _WIN32
    return MessageLanguage::japanese;
#else
    return runs_in_english() ? MessageLanguage::english : MessageLanguage::japanese;
#endif
}

std::string expected_view_message(Status status) {
    const char* message = view_status_text(status, view_pipe_language() == MessageLanguage::english);
    return message == nullptr ? "" : error_text(message);
}

std::vector<EnvVar> exact_bytes_env() {
#ifdef _WIN32
    return {};
#else
    return {{"LC_ALL", "ja_JP.SJIS"}};
#endif
}

std::string exact_stdout(Status status) {
    const char* message = status_text(status);
    if (message == nullptr) return "";
    std::string text = message;
    if (status_shows_usage(status)) text += usage_text(MessageLanguage::japanese);
    // Converted after joining, so the message and the usage block get the same line ends.
    return crlf(text);
}

namespace {

// The language of our own texts in the runs: English under the C locale the
// runs get on POSIX, the system's on Windows.
MessageLanguage runs_language() { return runs_in_english() ? MessageLanguage::english : MessageLanguage::japanese; }

}  // namespace

ConvertOptions options_of(const std::vector<std::string>& args) {
    std::vector<std::string> words{"grix"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken only once words is complete, as a growing vector may move its
    // strings. They point into words, which has to outlive the parse.
    for (std::string& word : words) argv.push_back(word.data());
    // Ends the list as main's argv ends; the count passed below leaves this null out.
    argv.push_back(nullptr);
    ConvertOptions options;
    Request request = Request::convert;
    // The parser's result is not looked at, so arguments it refuses still give options to choose
    // the words by.
    parse_options(static_cast<int>(words.size()), argv.data(), &options, &request);
    return options;
}

std::string expected_stdout(Status status, const std::vector<std::string>& args) {
#ifdef _WIN32
    (void)args;
    return exact_stdout(status);
#else
    // The run's options pick the words.
    const ConvertOptions options = options_of(args);
    const char* message = status_text_english(status, &options);
    if (message == nullptr) return "";
    std::string text = message;
    if (status_shows_usage(status)) text += usage_text(MessageLanguage::english);
    return text;
#endif
}

std::string status_on_standard_error(Status status) {
    const char* message = runs_in_english() ? status_text_english(status) : status_text(status);
    if (message == nullptr) return "";
    std::string text = message;
    if (status_shows_usage(status)) text += usage_text(runs_language());
    return error_text(text);
}

std::string expected_usage() { return output_text(usage_text(runs_language())); }

std::string expected_version() {
    return output_text(std::string(banner_text(runs_language())) + licence_text(runs_language()));
}

std::string expected_stderr(const std::string& lines) { return error_text(banner_text(runs_language()) + lines); }

namespace {

// Each line up to its first ": " or " (".
std::vector<std::string> line_heads(const std::string& text) {
    std::vector<std::string> heads;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // With neither mark both finds give npos and the whole line stays. "a.bmp: text (b)" gives
        // "a.bmp", as the smaller position wins.
        heads.push_back(line.substr(0, std::min(line.find(": "), line.find(" ("))));
        start = end + 1;
    }
    return heads;
}

}  // namespace

void expect_stderr(const std::string& err, const std::string& english_lines) {
    expect_stderr_text(err, expected_stderr(english_lines));
}

void expect_stderr_text(const std::string& err, const std::string& expected) {
    if (runs_in_english()) {
        EXPECT_EQ(err, expected);
    } else {
        // Comparing the lists also checks the number and the order of the lines; the full text is
        // added to a failure because the heads alone say little.
        EXPECT_EQ(line_heads(err), line_heads(expected)) << err;
    }
}

std::string search_line(const std::string& pattern, const std::string& reason) {
    // Either slash separates, and it stays with the folder: "in/a*.bmp" gives the folder "in/" and
    // the name "a*.bmp", while "a.bmp" gives the folder ".".
    const std::size_t end = pattern.find_last_of("/\\");
    const std::string folder = end == std::string::npos ? "." : pattern.substr(0, end + 1);
    const std::string name = end == std::string::npos ? pattern : pattern.substr(end + 1);
    return "grix: no file matches " + name + " in the folder " + folder + " (" + reason + ")\n";
}

std::string text_of(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::uint8_t> bytes_of(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

bool have_tool(const char* tool) {
    // The shell ends with a status other than 0 when it cannot find the tool, so a missing tool
    // and a failing one both count as absent.
    return std::system((std::string(tool) + " --version >/dev/null 2>&1").c_str()) == 0;
}
