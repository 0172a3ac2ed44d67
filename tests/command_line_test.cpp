// The command line against the real binary where a case is more than data:
// the version's own words and the exact bytes of the first message. The
// option table's cases are golden-case folders (tests/cases/command_line_*,
// long_option_*, options_reach_*).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

// -q drops the banner, never the line of an error.
TEST(LongOptionsText, QuietKeepsTheLineOfAnUnknownOption) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    ProcessResult run = run_grix(root, {"-q", "--verison", "a.bmp"});
    EXPECT_EQ(status_of(run), STATUS_BAD_OPTION);
    const std::string line = "grix: unknown option --verison; did you mean --version?\n";
    if (runs_in_english()) {
        EXPECT_EQ(run.err, error_text(line));
    } else {
        EXPECT_EQ(run.err.rfind("grix: ", 0), 0u) << run.err;
    }
}

TEST(LongOptionsText, VersionNamesTheProgramItsVersionAndTheLicence) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    ProcessResult run = run_grix(root, {"--version"});
    ASSERT_GT(run.out.size(), 6u);
    EXPECT_EQ(run.out.rfind("grix ", 0), 0u) << run.out;
    EXPECT_TRUE(run.out[5] >= '0' && run.out[5] <= '9') << run.out;
    const std::string line_end = output_text("\n");
    const std::size_t second = run.out.find(line_end) + line_end.size();
    const MessageLanguage language = runs_in_english() ? MessageLanguage::english : MessageLanguage::japanese;
    EXPECT_EQ(run.out.substr(second), output_text(licence_text(language)));
    if (runs_in_english()) {
        EXPECT_EQ(run.out.substr(second), output_text("MIT licence, copyright the grix authors; no warranty.\n"));
    }
}

// Where standard output keeps the converter's exact bytes (a pipe on
// Windows, and on POSIX under a Shift_JIS locale), the message of each
// status reaches it as those bytes with CR LF; checked once here against
// bytes written out by hand.
TEST(CommandLineBytes, NoInputMessageAndUsageStartAsShiftJisWithCrLf) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    ProcessResult run = run_grix(root, {}, exact_bytes_env());
    // The synopsis is pinned whole in the usage text's own test: a new option
    // lands in its middle.
    const std::string start =
        "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
        "B\r\n\x8Eg\x97p\x96@\x81" "F\r\n>grix [-1|2|m|i|s] [-n|r] [-c] [-b|d|h] [-k] [-q] [";
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    EXPECT_NE(run.out.find("[--] bmpfile [outfile]\r\n\t-1 : 1pixel=1BIT", start.size() - 1), std::string::npos)
        << run.out;
    EXPECT_EQ(run.err.rfind("grix ", 0), 0u);
    // Standard error ends its lines as the platform's tools expect.
    const std::string line_end = error_text("\n");
    EXPECT_EQ(run.err.substr(run.err.size() - line_end.size()), line_end);
    EXPECT_EQ(run.err.find('\r') == std::string::npos, line_end == "\n");
    // The banner and the line that says what is missing.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
}

}  // namespace
