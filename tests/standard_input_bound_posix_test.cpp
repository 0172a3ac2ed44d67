// Standard input as a stream that may never end: its first bytes decide at
// once, a header grix refuses ends the read before the data, and a stream
// past the size of a file read whole is refused with its line, under a
// memory limit too. The streams come from this process through a pipe, so
// that "at once" means without the stream's end: a run that waited for it
// would be ended by its alarm and fail here.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "common/limits.h"
#include "support/address_space_posix.h"
#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/scratch_dir.h"
#include "support/spawn_posix.h"

namespace {

// What follows the first bytes: the end, zeros for as long as the run reads
// them, or nothing while the writing end stays open.
enum class Tail { ends, endless_zeros, held_open };

struct StreamRun {
    bool exited = false;  // false: a signal ended it (its alarm, the kernel)
    Status status = Status::ok;
    std::string err;
};

// Runs program with standard input a pipe fed from here, standard output
// thrown away and standard error kept, in dir, under the C locale. The
// child's alarm ends a run that never ends on its own; address_limit, when
// not 0, is the most address space it may take.
StreamRun run_on_stream(const std::string& program, const std::vector<std::string>& args, const ScratchDir& dir,
                        const std::vector<std::uint8_t>& first, Tail tail, std::size_t address_limit = 0) {
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings = merged_environment({{"LC_ALL", "C"}});
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);
    const std::string err_file = dir.file("stream_err.txt");
    int ends[2];
    if (pipe(ends) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(ends[1]);
        dup2(ends[0], STDIN_FILENO);
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        if (err < 0 || null < 0 || chdir(dir.path.c_str()) != 0) _exit(126);
        dup2(err, STDERR_FILENO);
        dup2(null, STDOUT_FILENO);
        if (address_limit != 0) {
            const rlimit rl{static_cast<rlim_t>(address_limit), static_cast<rlim_t>(address_limit)};
            if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(126);
        }
        alarm(60);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ::close(ends[0]);
    // The run may end before it has read what is offered: a write then fails
    // with EPIPE rather than ending this process.
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    bool open = true;
    std::size_t at = 0;
    while (open && at < first.size()) {
        const ssize_t n = ::write(ends[1], first.data() + at, first.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) open = false;
        else at += static_cast<std::size_t>(n);
    }
    if (tail == Tail::endless_zeros) {
        const std::vector<std::uint8_t> zeros(65536, 0);
        while (open) {
            const ssize_t n = ::write(ends[1], zeros.data(), zeros.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) open = false;
        }
    }
    if (tail == Tail::ends) ::close(ends[1]);
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    if (tail != Tail::ends) ::close(ends[1]);
    sigaction(SIGPIPE, &before, nullptr);
    StreamRun run;
    run.exited = WIFEXITED(wait_status);
    if (run.exited) run.status = status_of_exit(WEXITSTATUS(wait_status));
    const std::vector<unsigned char> err = read_file(err_file);
    run.err.assign(err.begin(), err.end());
    return run;
}

// An 8-bit BMP of width x height whose rows are all there.
std::vector<std::uint8_t> picture(std::int32_t width, std::int32_t height) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < bmp.indices.size(); ++i) bmp.indices[i] = static_cast<std::uint8_t>(i % 5 % 4);
    return make_bmp(bmp);
}

// A BMP's headers and palette claiming width x height, without its rows.
std::vector<std::uint8_t> header_claiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = picture(8, 8);
    bytes.resize(14 + 40 + 4 * 256);
    put32(bytes, 18, width);
    put32(bytes, 22, height);
    return bytes;
}

const std::string kNoPicture = "-: not a picture grix reads (starts with 00 00 00 00); BMP, PNG, GIF and Aseprite are read\n";
const std::string kBomb =
    "-: 100,000 x 100,000 is 10,000,000,000 pixels, over the limit of 268,435,456; --max-pixels raises it\n";
const std::string kTooLong = "-: standard input holds more than 4,194,304 bytes, the most that is read from it; "
                             "save it to a file and give that file's name\n";

TEST(StandardInputBound, TheFirstBytesAndTheHeaderDecideWithoutTheStreamsEnd) {
    ScratchDir dir;
    const std::vector<std::uint8_t> zeros(65536, 0);
    const std::vector<std::uint8_t> bomb = header_claiming(100000, 100000);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::uint8_t> first;
        Tail tail;
        Status status;
        std::string line;
    };
    const Case cases[] = {
        {"zeros, the stream held open", {"-q", "-s", "-"}, zeros, Tail::held_open, Status::cannot_read, kNoPicture},
        {"zeros, with no pixel limit", {"-q", "-s", "--max-pixels=0", "-"}, zeros, Tail::held_open,
         Status::cannot_read, kNoPicture},
        {"zeros without end", {"-q", "-s", "-"}, zeros, Tail::endless_zeros, Status::cannot_read, kNoPicture},
        {"a bomb's header alone, the stream held open", {"-q", "-s", "-"}, bomb, Tail::held_open, Status::too_large,
         kBomb},
        {"a bomb's header, then data without end", {"-q", "-s", "-"}, bomb, Tail::endless_zeros, Status::too_large,
         kBomb},
        {"a header grix takes, then data without end", {"-q", "-s", "-"}, header_claiming(64, 64),
         Tail::endless_zeros, Status::too_large, kTooLong},
        {"the same with no pixel limit", {"-q", "-s", "--max-pixels=0", "-"}, header_claiming(64, 64),
         Tail::endless_zeros, Status::too_large, kTooLong},
    };
    for (const Case& c : cases) {
        const StreamRun run = run_on_stream(GRIX_BINARY, c.args, dir, c.first, c.tail);
        ASSERT_TRUE(run.exited) << c.name << ": ended by a signal, its alarm if it waited for the stream";
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.line) << c.name;
    }
}

// /dev/zero itself, as the shell hands it over.
TEST(StandardInputBound, DevZeroEndsWithItsLine) {
    ScratchDir dir;
    const StreamRun run =
        run_on_stream("/bin/sh", {"-c", std::string("exec '") + GRIX_BINARY + "' -q -s - < /dev/zero"}, dir, {},
                      Tail::ends);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, Status::cannot_read);
    EXPECT_EQ(run.err, kNoPicture);
}

// A stream cut short is told as a file of the same bytes is.
TEST(StandardInputBound, ATruncatedStreamIsRefusedAsTheSameFile) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = picture(64, 64);
    bytes.resize(bytes.size() - 1000);
    ASSERT_TRUE(write_file(dir.file("cut.bmp"), bytes));
    const StreamRun from_file = run_on_stream(GRIX_BINARY, {"-q", "-s", "cut.bmp"}, dir, {}, Tail::ends);
    const StreamRun from_stream = run_on_stream(GRIX_BINARY, {"-q", "-s", "-"}, dir, bytes, Tail::ends);
    EXPECT_EQ(from_file.status, Status::cannot_read);
    EXPECT_EQ(from_stream.status, from_file.status);
    ASSERT_EQ(from_file.err.rfind("cut.bmp: ", 0), 0u) << from_file.err;
    EXPECT_EQ(from_stream.err, "-: " + from_file.err.substr(9));
}

// In 64 MiB of address space an endless stream is still refused with its
// line, not ended by the kernel nor out of memory; and a picture of nearly
// the bound that converts from a file converts from the stream with the same
// bytes.
TEST(StandardInputBound, UnderAMemoryLimit) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    constexpr std::size_t kLimit = std::size_t{64} << 20;
    ScratchDir dir;
    const StreamRun endless =
        run_on_stream(GRIX_BINARY, {"-q", "-s", "-"}, dir, header_claiming(64, 64), Tail::endless_zeros, kLimit);
    ASSERT_TRUE(endless.exited);
    EXPECT_EQ(endless.status, Status::too_large);
    EXPECT_EQ(endless.err, kTooLong);

    const std::vector<std::uint8_t> large = picture(2000, 2000);
    ASSERT_LE(large.size(), LIMITS.whole_read_bytes);
    ASSERT_TRUE(write_file(dir.file("large.bmp"), large));
    const StreamRun from_file = run_on_stream(GRIX_BINARY, {"-q", "-s", "large.bmp"}, dir, {}, Tail::ends, kLimit);
    ASSERT_EQ(from_file.status, Status::ok) << from_file.err;
    const std::vector<unsigned char> file_bytes = read_file(dir.file("large.psp"));
    const StreamRun from_stream =
        run_on_stream(GRIX_BINARY, {"-q", "-s", "-", "stream.psp"}, dir, large, Tail::ends, kLimit);
    ASSERT_TRUE(from_stream.exited);
    EXPECT_EQ(from_stream.status, Status::ok) << from_stream.err;
    EXPECT_EQ(read_file(dir.file("stream.psp")), file_bytes);
}

// grix-view holds its standard input under the same bound.
TEST(StandardInputBound, GrixViewHasTheSameBound) {
    ScratchDir dir;
    const StreamRun run = run_on_stream(GRIX_VIEW_BINARY, {"-o", "out.bmp", "-"}, dir, {}, Tail::endless_zeros);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, Status::too_large);
    EXPECT_EQ(run.err.rfind(kTooLong, 0), 0u) << run.err;
}

}  // namespace
