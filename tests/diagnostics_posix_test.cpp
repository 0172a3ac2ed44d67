// The system's reasons made real (a full disk, a device, a missing folder,
// a refused folder), and the lines in the locale's language and code set.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "common/status_texts.h"
#include "support/grix_e2e.h"
#include "support/private_locales_posix.h"
#include "support/recode_posix.h"
#include "support/terminal_runner.h"

namespace {

struct ReasonCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Entry> before;
    Status status;
    std::string lines;
    std::vector<Expected> written;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

const ReasonCase kReasons[] = {
    {"FullDiskInABatch", {"*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 16, 16), bmp_file("c.bmp", 16, 16),
      symlink_file("b.pgd", "/dev/full")},
     STATUS_CANNOT_WRITE, "b.pgd: writing failed: no space left on the device\n",
     {wrote("a.pgd", kPgdMaskSize), wrote("c.pgd", kPgdMaskSize)}},
    {"SourceOnFullDisk", {"-h", "a.bmp"}, {bmp_file("a.bmp", 16, 16), symlink_file("a.c", "/dev/full")},
     STATUS_CANNOT_WRITE, "a.c: writing failed: no space left on the device\n", {}},
    {"InputIsADevice", {"-k", "*.bmp"}, {bmp_file("a.bmp", 16, 16), symlink_file("b.bmp", "/dev/null")},
     STATUS_CANNOT_READ, "b.bmp: cannot open: not a regular file\n", {wrote("a.pgd", kPgdMaskSize)}},
    {"InputLinkGoesNowhere", {"*.bmp"}, {symlink_file("a.bmp", "nowhere.bmp")}, STATUS_CANNOT_READ,
     "a.bmp: cannot open: no such file\na.bmp: the batch stopped here; 0 files written before it (-k goes on)\n", {}},
    {"OutputFolderMissing", {"a.bmp", "missing/out"}, {bmp_file("a.bmp", 16, 16)}, STATUS_CANNOT_CREATE,
     "missing/out.pgd: cannot create: no such folder\n", {}},
    // sysfs refuses new files even to root.
    {"OutputFolderRefuses", {"a.bmp", "sys/out"}, {bmp_file("a.bmp", 16, 16), symlink_file("sys", "/sys")},
     STATUS_CANNOT_CREATE, "sys/out.pgd: cannot create: permission denied\n", {}},
};

class SystemReasons : public ::testing::TestWithParam<ReasonCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(SystemReasons, AreSaid) {
    const ReasonCase& c = GetParam();
    if (std::string(c.name) == "OutputFolderRefuses" && !std::filesystem::is_directory("/sys/kernel")) {
        GTEST_SKIP() << "no sysfs at /sys here";
    }
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    EXPECT_EQ(run.err, expected_stderr(c.lines));
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemReasons, ::testing::ValuesIn(kReasons),
                         [](const ::testing::TestParamInfo<ReasonCase>& p) { return p.param.name; });

TEST(SystemReasons, UnreadableFileIsPermissionDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads any file: no permission can be refused";
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    lay_out(root, {bmp_file("a.bmp", 16, 16)});
    std::filesystem::permissions(root / "a.bmp", std::filesystem::perms::none);
    ProcessResult run = run_grix(root, {"a.bmp"});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_READ);
    EXPECT_EQ(run.err, expected_stderr("a.bmp: cannot open: permission denied\n"));
    std::filesystem::permissions(root / "a.bmp", std::filesystem::perms::owner_all);
}

// A name's control bytes shown as escapes is golden-case folders
// (tests/cases/name_escape_*).

// Each line on standard error is one write: standard error is a socket
// that keeps the bounds of every write, and each packet read is one whole
// line (the banner, a failure, two warnings, a refusal, the stop).
TEST(OneWriteALine, EveryLineOfABatchIsWrittenWhole) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    Entry warned = bmp_file("b.bmp", 16, 16);
    warned.picture.colours = {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF};
    warned.picture.indices[5] = 9;  // a pixel of no level
    lay_out(root, {bmp_file("a.bmp", 10, 16), warned, bmp_file("c.bmp", 16, 16), png_file("c.png", 16, 16)});
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        if (dup2(ends[1], STDERR_FILENO) < 0 || chdir(root.c_str()) != 0) _exit(126);
        setenv("LC_ALL", "C", 1);
        execl(GRIX_BINARY, GRIX_BINARY, "-2", "-k", "*.*", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(ends[1]);
    std::vector<std::string> packets;
    char packet[16384];
    for (ssize_t n; (n = recv(ends[0], packet, sizeof packet, 0)) > 0;) packets.emplace_back(packet, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    ASSERT_GE(packets.size(), 6u);
    for (const std::string& line : packets) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        // No line of grix is empty: a packet shorter than a character and
        // its line feed is a line cut in two.
        if (line.size() < 2) {
            ADD_FAILURE() << "a packet of " << line.size() << " byte, no whole line: " << line;
            continue;
        }
        EXPECT_NE(line.substr(line.size() - 2), "\r\n") << line;
    }
}

// ---- Language and code set ---------------------------------------------------

std::string utf8_to_cp932(const std::string& utf8) {
    std::string out;
    return recode(utf8, "CP932", "UTF-8", &out) ? out : "";
}

class Language : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        // 95 41 is a kanji in Shift_JIS: converted like a text of ours, the
        // name would come out as other bytes.
        lay_out(root_, {bmp_file("a.bmp", 10, 16), bmp_file("\x95\x41.bmp", 16, 16)});
    }
    void TearDown() override { remove_temp_folder(root_); }
    ProcessResult run(const std::vector<EnvVar>& env, const std::vector<std::string>& args = {"-1k", "*.bmp"}) {
        std::vector<EnvVar> all{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LC_CTYPE", ""}, {"LANG", ""}};
        all.insert(all.end(), env.begin(), env.end());
        return run_grix(root_, args, all);
    }
    std::filesystem::path root_;
};

const std::string kEnglish = "a.bmp: width 10 is not a multiple of 8 (1-bit .pgd)\n"
                             "\x95\x41.bmp: warning: palette entries 0, 1, 2, 3 do not run from dark to light "
                             "(luminance 255, 218, 181, 144); -n fits them, or -c in place of -r maps them by their "
                             "colours\n";

// The banner as a Japanese locale in UTF-8 gets it.
std::string japanese_banner_utf8() {
    std::string out;
    EXPECT_TRUE(recode(banner_text(MessageLanguage::japanese), "UTF-8", "CP932", &out));
    return out;
}

TEST_F(Language, EnglishUnderTheCLocaleAndAnEnglishOne) {
    for (const std::vector<EnvVar>& env : {std::vector<EnvVar>{{"LC_ALL", "C"}}, std::vector<EnvVar>{{"LANG", "en_US.UTF-8"}},
                                           std::vector<EnvVar>{{"LANG", "C.UTF-8"}}, std::vector<EnvVar>{}}) {
        ProcessResult r = run(env, {"-1rk", "*.bmp"});
        EXPECT_EQ(status_of(r), STATUS_BAD_WIDTH_1BIT);
        // Standard output's message is English too, in ASCII with line feeds.
        EXPECT_EQ(r.out, expected_stdout(STATUS_BAD_WIDTH_1BIT));
        EXPECT_EQ(r.err, expected_stderr(kEnglish)) << (env.empty() ? "no locale" : env[0].value);
    }
}

// The same whether the system has the locale's files or only its name: a
// fresh system that never generated ja_JP.UTF-8 still names UTF-8 in it.
struct LocaleFiles {
    const char* what;
    std::string locpath;  // empty: the locale could not be made
};

std::vector<LocaleFiles> ja_utf8_with_and_without_files(std::string* why) {
    return {{"the locale's files", private_locales({"ja_JP.UTF-8"}, why)}, {"its name alone", no_locales()}};
}

TEST_F(Language, JapaneseInUtf8InAPipe) {
    std::string why;
    for (const LocaleFiles& files : ja_utf8_with_and_without_files(&why)) {
        if (files.locpath.empty()) continue;
        SCOPED_TRACE(files.what);
        ProcessResult r = run({{"LOCPATH", files.locpath}, {"LANG", "ja_JP.UTF-8"}}, {"-1rk", "*.bmp"});
        EXPECT_EQ(status_of(r), STATUS_BAD_WIDTH_1BIT);
        std::string message;
        EXPECT_TRUE(recode(status_text(STATUS_BAD_WIDTH_1BIT), "UTF-8", "CP932", &message));
        EXPECT_EQ(r.out, message);
        // The name stays in its own bytes amid the UTF-8 text.
        const std::string expected =
            "a.bmp: 横幅10が8の倍数ではありません(1BIT-PGD)\n"
            "\x95\x41.bmp: 警告: パレット0, 1, 2, 3が黒～白の順に並んでいません(輝度255, 218, 181, 144)。-nが合います"
            "(-rの代わりに-cを付けると色で対応付けます)\n";
        EXPECT_EQ(r.err, error_text(japanese_banner_utf8()) + expected);
    }
    if (!why.empty()) GTEST_SKIP() << "with its name alone only: " << why;
}

// On a terminal the line ends in a plain line feed like every other line
// there, and the name keeps its bytes.
TEST_F(Language, JapaneseOnATerminal) {
    std::string why;
    for (const LocaleFiles& files : ja_utf8_with_and_without_files(&why)) {
        if (files.locpath.empty()) continue;
        SCOPED_TRACE(files.what);
        ProcessResult r = run_in_terminal(
            GRIX_BINARY, {"-1", "a.bmp"}, root_.string(),
            {{"LOCPATH", files.locpath}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LC_CTYPE", ""}, {"LANG", "ja_JP.UTF-8"}});
        EXPECT_EQ(status_of(r), STATUS_BAD_WIDTH_1BIT);
        EXPECT_EQ(r.out.find(japanese_banner_utf8() + "a.bmp: 横幅10が8の倍数ではありません(1BIT-PGD)\n"), 0u) << r.out;
    }
    if (!why.empty()) GTEST_SKIP() << "with its name alone only: " << why;
}

TEST_F(Language, JapaneseByLcMessagesAlone) {
    std::string why;
    const std::string locales = private_locales({"C.UTF-8"}, &why);
    if (locales.empty()) GTEST_SKIP() << why;
    ProcessResult r = run({{"LOCPATH", locales}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}, {"-1", "a.bmp"});
    EXPECT_EQ(r.err, error_text(japanese_banner_utf8()) + "a.bmp: 横幅10が8の倍数ではありません(1BIT-PGD)\n");
    // LC_ALL outranks it.
    r = run({{"LOCPATH", locales}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, {"-1", "a.bmp"});
    EXPECT_EQ(r.err, expected_stderr("a.bmp: width 10 is not a multiple of 8 (1-bit .pgd)\n"));
}

TEST_F(Language, JapaneseInShiftJis) {
    std::string why;
    const std::string locales = private_locales({"ja_JP.SJIS"}, &why);
    if (locales.empty()) GTEST_SKIP() << why;
    ProcessResult r = run({{"LOCPATH", locales}, {"LC_ALL", "ja_JP.SJIS"}}, {"-1", "nothing\\*.bmp"});
    EXPECT_EQ(status_of(r), STATUS_NO_MATCH);
    // The locale's own code set: the Shift_JIS bytes, the banner's too.
    EXPECT_EQ(r.err, error_text(banner_text(MessageLanguage::japanese)) + utf8_to_cp932("grix: フォルダnothing") + "\\" +
                         utf8_to_cp932("に*.bmpに一致するファイルがありません(ファイルまたはフォルダがありません)") + "\n");
}

}  // namespace
