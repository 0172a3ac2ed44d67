// Shared pieces of the end-to-end tests: a fresh folder per case, the files
// laid out in it before a run, the real binary run inside it, and a check of
// exactly which files exist afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/convert_options.h"
#include "common/status.h"
#include "platform/console.h"
#include "support/bmp_builder.h"
#include "support/process_runner.h"

// What lies in the folder before a run.
struct Entry {
    enum class Kind { bmp, bytes, folder, link } kind;
    std::string path;  // relative, "/" separated, raw bytes
    TestBmp picture;   // bmp
    std::string text;  // the bytes of a bytes file, the target of a link
};

Entry bmp_file(const std::string& path, int width, int height, std::uint16_t bit_count = 4);
Entry bytes_file(const std::string& path, const std::string& bytes);
// A 2-bit indexed PNG of the four greys.
Entry png_file(const std::string& path, int width, int height);
Entry folder(const std::string& path);
Entry symlink_file(const std::string& path, const std::string& target);

// A file expected after the run that was not there before, or that changed.
struct Expected {
    std::string path;
    long long size = -1;   // -1: any size
    std::string contains;  // bytes the file must hold somewhere; empty: anything
};

Expected wrote(const std::string& path, long long size = -1, const std::string& contains = "");

std::filesystem::path make_temp_folder();
void remove_temp_folder(const std::filesystem::path& folder);

// A fresh folder that goes with its owner: a failed ASSERT returns from the
// test early, past any removal written at its end.
struct TempFolder {
    std::filesystem::path path = make_temp_folder();
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { remove_temp_folder(path); }
};
void lay_out(const std::filesystem::path& root, const std::vector<Entry>& entries);

// Every entry below root: a file's bytes, "<dir>" for a folder, "<link>target" for a link.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root);

// Adds a failure for every file that is missing, unexpected, removed or changed.
void expect_files(const std::filesystem::path& root, const std::map<std::string, std::string>& before,
                  const std::vector<Expected>& written);

// Runs the built grix in the folder.
ProcessResult run_grix(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::vector<EnvVar>& extra_env = {});

// The same with input piped into its standard input.
ProcessResult run_grix_with_input(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                  const std::string& input, const std::vector<EnvVar>& extra_env = {});

// A file's bytes as a string, as runs' output and the expected bytes are
// compared; and a string's bytes back as a file's.
std::string text_of(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> bytes_of(const std::string& text);

// Whether the system has the tool: it answers --version. The cases that
// build the C source or a game skip without their compilers and tools.
bool have_tool(const char* tool);

// Text as the console gets it: every line feed as CR LF.
std::string crlf(const std::string& text);

// Text as standard error gets it in a pipe or a file: CR LF line ends on
// Windows, the line feeds POSIX tools expect elsewhere.
std::string error_text(const std::string& text);

// Text as standard output gets it in a pipe or a file where it follows the
// locale: LF on POSIX; CR LF on Windows, whose pipes keep the converter's
// bytes.
std::string output_text(const std::string& text);

// The options grix reads from the arguments (the program's name left out).
ConvertOptions options_of(const std::vector<std::string>& args);

// Standard output of a run that ends with status, in a pipe: its message,
// then the usage block after a command-line error. Empty for 0. On POSIX in
// the runs' plain locale: English in the words that hold for the run's
// arguments (as the run reads them), ASCII, LF; on Windows the converter's
// exact bytes.
std::string expected_stdout(Status status, const std::vector<std::string>& args = {});

// The language of grix-view's messages in a pipe: the runs' own on POSIX
// (English under the C locale); Japanese on Windows, whose pipes keep the
// converter's Shift_JIS bytes.
MessageLanguage view_pipe_language();

// grix-view's message of the status as standard error gets it in a pipe,
// with its line ends; empty where it has none.
std::string expected_view_message(Status status);

// The environment a run adds to get the converter's exact bytes in a pipe:
// a Shift_JIS locale by its name on POSIX (the name alone tells the code
// set), nothing on Windows, whose pipes always keep them.
std::vector<EnvVar> exact_bytes_env();

// The converter's exact bytes of the same: the Shift_JIS message and usage
// block with CR LF, as a pipe gets them on Windows and on POSIX under a
// Shift_JIS locale.
std::string exact_stdout(Status status);

// The status a run of grix or grix-view ended with.
inline Status status_of(const ProcessResult& run) { return status_of_exit(run.exit_status); }

// The status message, and the usage block after a command-line error, as
// standard error gets them when standard output carries the data: in the
// runs' language (English under the C locale; Japanese on a Japanese
// Windows), with the line ends of standard error.
std::string status_on_standard_error(Status status);  // empty for Status::ok

// Standard output of --help in a pipe: the usage block alone, in the runs'
// language (English under the C locale), with output_text's line ends.
std::string expected_usage();

// Standard output of --version in a pipe: the banner line and the licence,
// as --help.
std::string expected_version();

// Standard error: the banner line in the runs' language, then the lines
// given (each ending in a line feed), as the console gets them.
std::string expected_stderr(const std::string& lines = "");

// Checks standard error against the whole text expected, in English. Where
// the runs get Japanese (Windows on a Japanese system), only the start of
// each line is compared: the name, or the search's reason.
void expect_stderr_text(const std::string& err, const std::string& expected);

// Checks standard error against the banner and the English lines given.
// Where the runs get Japanese (Windows on a Japanese system), only the start
// of each line is compared: the name, or the search's reason.
void expect_stderr(const std::string& err, const std::string& english_lines = "");

// The line of a failed search for the pattern, with its line feed: the name
// matched after its last separator, and the folder up to it, or ".".
std::string search_line(const std::string& pattern, const std::string& reason = "no such file or folder");

// The output file of a 16 x 16 picture in each mode.
inline constexpr long long kPgd1Size = 20 + 32;
inline constexpr long long kPgd2Size = 20 + 64;
inline constexpr long long kPgdMaskSize = 20 + 64 + 32;
inline constexpr long long kPspSize = 96;
inline constexpr long long kPidSize = 256;  // 32 x 32 only
