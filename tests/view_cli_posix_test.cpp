// grix-view writing where the bytes cannot go: into a full disk the BMP and
// the drawing on standard output end with cannot_write and a message; into
// a pipe whose reader has gone (| head -1) it ends quietly with Status::ok.
// A terminal narrower than the picture gets the reason instead of a drawing.
// The messages in each language, on a terminal and in a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/bmp_builder.h"
#include "support/golden_sprite.h"
#include "support/grix_e2e.h"
#include "support/process_runner.h"
#include "support/recode_posix.h"
#include "support/scratch_dir.h"
#include "support/spawn_posix.h"
#include "support/native_names.h"
#include "support/terminal_runner.h"
#include "support/view_failure.h"
#include "view/view_option_table.h"
#include "view/view_status.h"
#include "view/view_texts.h"

namespace {

// Runs grix-view with standard output a pipe whose reading end is closed
// before it starts, and standard error a file. Returns the exit status.
int run_into_closed_pipe(const std::vector<std::string>& args, const std::string& dir, const std::string& err_file) {
    std::vector<std::string> argv_strings{GRIX_VIEW_BINARY};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings = merged_environment({{"LC_ALL", "C"}});
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);
    int ends[2];
    if (pipe(ends) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        ::close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        FILE* err = std::fopen(err_file.c_str(), "wb");
        if (err == nullptr || chdir(dir.c_str()) != 0) _exit(126);
        dup2(fileno(err), STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ::close(ends[0]);
    ::close(ends[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A 512 x 512 picture as grix's 2-bit .pgd, whose drawing is far larger
// than what a pipe holds.
std::string write_large_pgd(const ScratchDir& scratch) {
    TestBmp bmp;
    bmp.width = 512;
    bmp.height = 512;
    bmp.bit_count = 8;
    bmp.indices.resize(512 * 512);
    for (std::size_t i = 0; i < bmp.indices.size(); ++i) bmp.indices[i] = static_cast<std::uint8_t>(i % 7 % 4);
    EXPECT_TRUE(write_file(scratch.file("large.bmp"), make_bmp(bmp)));
    ProcessResult r = run_process(GRIX_BINARY, {"-2", "large.bmp"}, scratch.path.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(r), Status::ok);
    return scratch.file("large.pgd");
}

TEST(ViewCliPosix, ClosedPipeEndsQuietlyWithStatus0) {
    ScratchDir scratch;
    const std::string psp = scratch.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::string large = write_large_pgd(scratch);
    const std::string err = scratch.file("err.txt");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-w", "16", psp}, {large}}) {
        EXPECT_EQ(status_of_exit(run_into_closed_pipe(args, scratch.path.string(), err)), Status::ok) << args.back();
        EXPECT_TRUE(read_file(err).empty()) << args.back();
    }

    // As a shell runs it: head takes the first line and goes.
    ProcessResult r = run_process("sh", {"-c", "{ \"$0\" large.pgd; echo \"status $?\" >&2; } | head -1 >/dev/null",
                                         GRIX_VIEW_BINARY},
                                  scratch.path.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "status 0\n");
}

TEST(ViewCliPosix, NarrowTerminalGetsTheReasonInsteadOfTheDrawing) {
    ScratchDir scratch;
    const std::string psp = scratch.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::vector<unsigned char> golden = read_file(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING);
    const std::string drawing(golden.begin(), golden.end());
    const std::vector<EnvVar> env{{"LC_ALL", "C"}};

    // 16 pixels fit 16 columns and more.
    for (unsigned short columns : {static_cast<unsigned short>(16), static_cast<unsigned short>(80)}) {
        ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "16", psp}, scratch.path.string(), env, columns);
        EXPECT_EQ(status_of(r), Status::ok);
        EXPECT_EQ(r.out, drawing) << columns;
    }
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "16", psp}, scratch.path.string(), env, 15);
    EXPECT_EQ(status_of(r), Status::ok);
    EXPECT_EQ(r.out,
              ".psp sprite, 16 \xc3\x97 8 pixels, 40 transparent; not drawn: it needs 16 columns, the terminal has 15 "
              "(widen it, or write a BMP or PNG with -o)\n");
    // A pipe has no width: the drawing goes out whole.
    r = run_process(GRIX_VIEW_BINARY, {"-w", "16", psp}, scratch.path.string(), env);
    EXPECT_EQ(r.out, drawing);
}

// No one types a picture, as grix says of its own "-".
// A second hard link of an input is that input, whatever its name says:
// the picture would replace the frame's bytes in both.
TEST(ViewCliPosix, OutputThatIsAHardLinkOfAnInputIsRefused) {
    ScratchDir scratch;
    const std::string psp = scratch.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    ASSERT_EQ(::link(psp.c_str(), scratch.file("s.bmp").c_str()), 0) << std::strerror(errno);
    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"-w", "16", "-o", "s.bmp", "s.psp"}, scratch.path.string(),
                                  {{"LC_ALL", "C"}});
    expect_view_failure(r, Status::cannot_create,
                        "s.bmp: not written: it is s.psp, an input of this run; grix-view writes over no input\n");
    EXPECT_EQ(read_file(psp), golden_sprite_psp());
}

// Standard input redirected from the file -o names is an input too: it is
// read whole before the output is written, and would be lost.
TEST(ViewCliPosix, OutputThatIsTheFileOfStandardInputIsRefused) {
    ScratchDir scratch;
    const std::string psp = scratch.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    ProcessResult r = run_process("/bin/sh", {"-c", std::string("exec '") + GRIX_VIEW_BINARY + "' -w 16 -o s.psp - < s.psp"},
                                  scratch.path.string(), {{"LC_ALL", "C"}});
    expect_view_failure(r, Status::cannot_create,
                        "s.psp: not written: it is -, an input of this run; grix-view writes over no input\n");
    EXPECT_EQ(read_file(psp), golden_sprite_psp());
    // Another file on standard input is no input of the output's.
    r = run_process("/bin/sh", {"-c", std::string("exec '") + GRIX_VIEW_BINARY + "' -w 16 -o out.bmp - < s.psp"},
                    scratch.path.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(r), Status::ok) << r.err;
}

TEST(ViewCliPosix, ATerminalAsStandardInputIsRefused) {
    ScratchDir scratch;
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "16", "-o", "out.bmp", "-"}, scratch.path.string(),
                                      {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(r), Status::cannot_read);
    EXPECT_NE(r.out.find("-: standard input is a terminal; pipe a picture in, or name its file\n"), std::string::npos)
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(scratch.file("out.bmp")));
}

TEST(ViewCliPosix, FullDiskGivesStatus14) {
    ScratchDir scratch;
    const std::string psp = scratch.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::vector<EnvVar> env{{"LC_ALL", "C"}};
    const std::string message = expected_view_message(STATUS_CANNOT_WRITE);

    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"-w", "16", "-o", "/dev/full", "s.psp"}, scratch.path.string(), env);
    EXPECT_EQ(status_of(r), Status::cannot_write);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, error_text("/dev/full: writing failed: no space left on the device\n") + message);
    // A PNG, by its name, into the same device.
    ASSERT_EQ(symlink("/dev/full", scratch.file("out.png").c_str()), 0);
    r = run_process(GRIX_VIEW_BINARY, {"-w", "16", "-o", "out.png", "s.psp"}, scratch.path.string(), env);
    EXPECT_EQ(status_of(r), Status::cannot_write);
    EXPECT_EQ(r.err, error_text("out.png: writing failed: no space left on the device\n") + message);

    // The shell sends the drawing to /dev/full; the message still reaches the pipe.
    r = run_process("sh", {"-c", "exec \"$0\" -w 16 s.psp >/dev/full", GRIX_VIEW_BINARY}, scratch.path.string(), env);
    EXPECT_EQ(status_of(r), Status::cannot_write);
    EXPECT_EQ(r.err, error_text("s.psp: the drawing could not be written to standard output\n") + message);
}

// The Shift_JIS text as UTF-8, by the system's own converter.
std::string utf8_of(const std::string& sjis) {
    std::string out;
    return recode(sjis, "UTF-8", "CP932", &out) ? out : "";
}

class ViewLanguage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(write_file(scratch_.file("s.psp"), golden_sprite_psp())); }
    // Only the variables given: the test's own locale does not leak in.
    static std::vector<EnvVar> only(const std::vector<EnvVar>& env) {
        std::vector<EnvVar> all{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LC_CTYPE", ""}, {"LANG", ""}};
        all.insert(all.end(), env.begin(), env.end());
        return all;
    }
    ScratchDir scratch_;
};

// The line and the status's message follow the locale's language and code
// set wherever they go, as grix's do.
TEST_F(ViewLanguage, JapaneseLineInAPipe) {
    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"s.psp"}, scratch_.path.string(),
                                  only({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}));
    EXPECT_EQ(status_of(r), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(r.err, "s.psp: .pspは横幅を持っていません。-wで8の倍数の横幅を指定してください\n" +
                         utf8_of(view_status_text(STATUS_NEEDS_WIDTH, false)));
}

// A person at a terminal reads both in the terminal's language: English
// where it is not Japanese, with plain line feeds.
TEST_F(ViewLanguage, TerminalGetsItsLanguage) {
    const std::string dir = scratch_.path.string();
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "12", "s.psp"}, dir, only({{"LC_ALL", "C"}}));
    EXPECT_EQ(status_of(r), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(r.out, "s.psp: width 12 is not a multiple of 8 (.psp sprite)\n"
                     "A .psp needs its width (-w), a multiple of 8.\n");
    r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "x", "s.psp"}, dir, only({{"LC_ALL", "C"}}));
    EXPECT_EQ(status_of(r), STATUS_BAD_OPTION);
    EXPECT_EQ(r.out, "The width (-w) must be a whole number from 1 to 2147483647.\n"
                     "Usage: grix-view [-w width] [-o file] [--option ...] [--] file ...\n");
    r = run_in_terminal(GRIX_VIEW_BINARY, {"--colums=2", "s.psp"}, dir, only({{"LC_ALL", "C"}}));
    EXPECT_EQ(status_of(r), STATUS_BAD_OPTION);
    EXPECT_EQ(r.out, "grix-view: unknown option --colums; did you mean --columns?\n"
                     "Invalid parameter: an unknown option, or an option without a value it takes.\n"
                     "Usage: grix-view [-w width] [-o file] [--option ...] [--] file ...\n");
    r = run_in_terminal(GRIX_VIEW_BINARY, {"--help"}, dir, only({{"LC_ALL", "C"}}));
    EXPECT_EQ(status_of(r), Status::ok);
    EXPECT_NE(r.out.find("\t-o file, --output=file : write the picture instead of drawing it: a PNG when the name "
                         "ends in .png, else a 4-bit BMP\n"),
              std::string::npos)
        << r.out;

    r = run_in_terminal(GRIX_VIEW_BINARY, {"s.psp"}, dir, only({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}));
    EXPECT_EQ(status_of(r), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(r.out, "s.psp: .pspは横幅を持っていません。-wで8の倍数の横幅を指定してください\n"
                     ".pspの表示には8の倍数の横幅(-w)が必要です。\n");
    r = run_in_terminal(GRIX_VIEW_BINARY, {"--help"}, dir, only({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}));
    std::string help = view_line_text(ViewLine::help_summary, false);
    const TextSink sink{&help, [](void* context, const char* bytes, std::size_t count) {
                            static_cast<std::string*>(context)->append(bytes, count);
                        }};
    write_view_synopsis(MessageLanguage::japanese, sink);
    write_view_option_lines(MessageLanguage::japanese, sink);
    EXPECT_EQ(r.out, utf8_of(help));
}

}  // namespace
