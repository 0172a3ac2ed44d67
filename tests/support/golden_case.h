// A golden case: one run of grix or grix-view kept as data in a folder of
// tests/cases (its layout is tests/cases/README.md), read, laid out in a
// fresh folder, run, and checked.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/status.h"

enum class Program { grix, grix_view };
enum class Stream { output, error };

struct GoldenCase {
    std::filesystem::path folder;
    Program program = Program::grix;
    std::string platform;           // "posix" or "windows"; empty: both
    std::vector<std::string> args;  // escapes decoded; stand-ins still in
    std::string status_name = "ok";
    Status status = Status::ok;
    bool has_stdout = false;  // without the file: "[status]"
    std::string stdout_text;
    std::string stderr_text;  // without the file: nothing at all
    std::string cwd;          // inside the run's folder; empty: the folder itself
    bool has_stdin = false;
    std::string stdin_bytes;
    std::vector<std::pair<std::string, std::string>> links;  // name, target
    std::vector<std::string> fixtures;                       // paths below the source tree
    std::string needs;  // "giflib": a grix that reads GIFs; empty: any
};

// Whether this build's grix has what a case's needs file names.
bool golden_case_can_run(const GoldenCase& c);

// The folder of the cases in the source tree.
std::filesystem::path golden_cases_folder();

// "posix" or "windows", as a case's platform file names them.
const char* this_platform();

// The names of the case folders, sorted; each is the name of its test. The
// cases of another platform are no tests here, as its C++ files are not
// built; names that cannot be a test's name are left out, and given to
// *refused.
std::vector<std::string> golden_case_names(std::vector<std::string>* refused = nullptr);

// Reads the folder; false with the reason when a file of it is unknown or
// says what the layout does not allow.
bool read_golden_case(const std::filesystem::path& folder, GoldenCase* out, std::string* problem);

// "%XX" as the byte of those two hexadecimal digits, in an argument or a
// file's name; every other byte as it is.
std::string decode_escapes(const std::string& text);

// The one rule of where a program's status message goes and in which bytes,
// for the platform and locale the runs get: the text `stream` gets when the
// program ends with `status` and writes its message there. On POSIX every
// stream follows the runs' plain locale (English, ASCII, LF; grix's words
// those that hold for the run's arguments); on Windows a pipe keeps the
// converter's exact bytes (Shift_JIS, CR LF), while grix's standard error
// (when standard output carries the data) is in the runs' language. grix
// gives standard output its message, grix-view standard error.
std::string status_message_in(Program program, Status status, Stream stream, const std::vector<std::string>& args);

// The usage text as the stream gets it after a command-line error or for
// --help, by the same rule: grix's --help block on standard output,
// grix-view's synopsis line on standard error; false where the program puts
// none.
bool usage_in(Program program, Stream stream, std::string* text);

// What the stream of the case must hold: its file's text with each line
// that is a token ([banner], [status], [usage], [version]) replaced by the
// text the token stands for, and the stand-ins ({root}, ...) by their
// values; standard error's own lines get the platform's line ends. Adds a
// failure for a token that stream of that program never gets.
std::string expected_stream(const GoldenCase& c, Stream stream, const std::map<std::string, std::string>& stand_ins);

// The stand-ins' values for a run in the folder: {root}, {dir}, and on
// Windows {drive}, {lower} and, where a second drive letter names the
// folder, {alias}.
std::map<std::string, std::string> stand_ins_for(const std::filesystem::path& root);

// Replaces every stand-in in the text; false with the name of one that has
// no value here.
bool replace_stand_ins(std::string& text, const std::map<std::string, std::string>& stand_ins, std::string* missing);

// Lays the case's inputs out in root: in/ in the order of the names, the
// links, the fixtures.
void lay_out_case(const GoldenCase& c, const std::filesystem::path& root);

// Every entry root must hold after the run, as snapshot() gives them: those
// it held before, with out/'s files and folders laid over them.
std::map<std::string, std::string> expected_after(const GoldenCase& c, const std::map<std::string, std::string>& before);

// Adds a failure for each entry that is missing, unexpected or other than
// expected.
void expect_entries(const std::map<std::string, std::string>& after, const std::map<std::string, std::string>& expected);
