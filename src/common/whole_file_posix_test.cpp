// What a write leaves behind when it fails for real, on POSIX: the disk
// fills, the file size limit stops it, the process is killed half way. The
// file that was there before keeps its bytes and its time stamp, and no
// temporary is left, but perhaps by a killed process.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/whole_file.h"
#include "platform/platform.h"
#include "support/bmp_builder.h"
#include "support/scratch_dir.h"
#include "support/small_disk_posix.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes pattern_bytes(std::size_t count, unsigned seed) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return bytes;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A file as it was before a write: its bytes, its inode and its time stamp
// to the nanosecond.
struct Previous {
    std::string path;
    Bytes bytes;
    struct stat st;
};

Previous previous_file(const std::string& path, const Bytes& bytes) {
    EXPECT_TRUE(write_file(path, bytes));
    // A time stamp a write made now could not have.
    const timespec past[2] = {{1000000000, 123456789}, {1000000000, 123456789}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    Previous previous{path, bytes, {}};
    EXPECT_EQ(stat(path.c_str(), &previous.st), 0);
    return previous;
}

void expect_untouched(const Previous& previous) {
    struct stat st;
    ASSERT_EQ(stat(previous.path.c_str(), &st), 0) << previous.path;
    EXPECT_EQ(read_file(previous.path), previous.bytes) << previous.path;
    EXPECT_EQ(st.st_ino, previous.st.st_ino) << previous.path;
    EXPECT_EQ(st.st_mtim.tv_sec, previous.st.st_mtim.tv_sec) << previous.path;
    EXPECT_EQ(st.st_mtim.tv_nsec, previous.st.st_mtim.tv_nsec) << previous.path;
}

// A child's status, or -1 when it did not exit.
int exit_status_of(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each case twice: with the system's files of no name where it has them,
// and with named temporaries, as every other system writes.
class ReplacingWrite : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { file_allow_unnamed_temporaries(GetParam()); }
    void TearDown() override { file_allow_unnamed_temporaries(true); }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, ReplacingWrite, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Unnamed" : "Named"; });

TEST_P(ReplacingWrite, AFullDiskLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    SmallDisk disk;
    std::string why;
    if (!disk.mount(dir.path, 16 * 1024, &why)) GTEST_SKIP() << why;
    const Previous previous = previous_file(dir.file("a.pgd"), pattern_bytes(404, 1));
    const Bytes big = pattern_bytes(64 * 1024, 2);
    Diagnosis diagnosis;
    EXPECT_EQ(write_whole_file(previous.path.c_str(), big, &diagnosis), STATUS_CANNOT_WRITE);
    EXPECT_EQ(diagnosis.fact, Fact::write_failed);
    EXPECT_EQ(diagnosis.values[0], static_cast<std::int64_t>(SystemReason::no_space));
    expect_untouched(previous);
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"a.pgd"});
    // What fits still replaces it.
    const Bytes small = pattern_bytes(2000, 3);
    EXPECT_EQ(write_whole_file(previous.path.c_str(), small), STATUS_OK);
    EXPECT_EQ(read_file(previous.path), small);
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"a.pgd"});
}

// In a child, since the limit holds for the whole process; the signal is
// ignored as grix ignores it.
int write_under_size_limit(const std::string& path, const Bytes& bytes, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(100);
        Diagnosis diagnosis;
        const Status status = write_whole_file(path.c_str(), bytes, &diagnosis);
        const bool told = diagnosis.values[0] == static_cast<std::int64_t>(SystemReason::file_too_large);
        _exit(status == STATUS_CANNOT_WRITE && !told ? 101 : exit_status(status));
    }
    return exit_status_of(child);
}

TEST_P(ReplacingWrite, TheFileSizeLimitLeavesTheOldFile) {
    ScratchDir dir;
    const Previous previous = previous_file(dir.file("a.pgd"), pattern_bytes(5000, 4));
    EXPECT_EQ(status_of_exit(write_under_size_limit(previous.path, pattern_bytes(300000, 5), 100000)), STATUS_CANNOT_WRITE);
    expect_untouched(previous);
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"a.pgd"});
    const Bytes under = pattern_bytes(1000, 6);
    EXPECT_EQ(status_of_exit(write_under_size_limit(previous.path, under, 100000)), STATUS_OK);
    EXPECT_EQ(read_file(previous.path), under);
}

// Writes 64 KiB, says so through the pipe, and waits to be killed.
bool stall_half_way(void* context, const ByteSink& sink) {
    const Bytes half = pattern_bytes(64 * 1024, 7);
    if (!sink.write(sink.context, reinterpret_cast<const char*>(half.data()), half.size())) return false;
    const int told = *static_cast<const int*>(context);
    if (::write(told, "w", 1) != 1) return false;
    for (;;) pause();
}

TEST_P(ReplacingWrite, AKilledWriterLeavesTheOldFile) {
    ScratchDir dir;
    const Previous previous = previous_file(dir.file("a.pgd"), pattern_bytes(404, 8));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        write_file(previous.path.c_str(), stall_half_way, &ends[1]);
        _exit(0);
    }
    ::close(ends[1]);
    char told = 0;
    ASSERT_EQ(::read(ends[0], &told, 1), 1);
    ::close(ends[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    EXPECT_EQ(exit_status_of(child), -1);

    expect_untouched(previous);
    // A file of no name goes with its process; a named temporary stays,
    // named as such.
    std::set<std::string> left = names_in(dir.path);
    left.erase("a.pgd");
    if (GetParam()) {
        EXPECT_TRUE(left.empty());
        return;
    }
    ASSERT_EQ(left.size(), 1u);
    const std::string name = *left.begin();
    EXPECT_EQ(name.rfind(UNFINISHED_PREFIX, 0), 0u) << name;
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
}

// What a killed run may leave is no input of another: a pattern without an
// extension gets ".bmp", and the searches pass over it anyway.
TEST(Temporaries, NoPatternMatchesOne) {
    ScratchDir dir;
    const std::string left = std::string(UNFINISHED_PREFIX) + "Ab3dE5fG";
    ASSERT_TRUE(write_file(dir.file(left), pattern_bytes(10, 15)));
    ASSERT_TRUE(write_file(dir.file("a.bmp"), pattern_bytes(10, 16)));
    for (const char* pattern : {"*.*", "*.bmp", "*", "grix*", "grix-unfinished-*.*", "*?"}) {
        DirectorySearch search;
        char name[260];
        const std::string in_dir = dir.file(pattern);
        if (search.begin(in_dir.c_str(), name) != SearchReason::found) continue;
        do {
            EXPECT_NE(std::string(name), left) << pattern;
        } while (search.next(name));
    }
}

TEST_P(ReplacingWrite, KeepsTheTargetsPermissionBitsAndGivesANewFileTheUmasks) {
    ScratchDir dir;
    const std::string kept = dir.file("kept.pgd");
    ASSERT_TRUE(write_file(kept, pattern_bytes(10, 9)));
    ASSERT_EQ(chmod(kept.c_str(), 0604), 0);
    const Bytes bytes = pattern_bytes(100, 10);
    EXPECT_EQ(write_whole_file(kept.c_str(), bytes), STATUS_OK);
    struct stat st;
    ASSERT_EQ(stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(read_file(kept), bytes);

    const mode_t mask = umask(027);
    const std::string fresh = dir.file("fresh.pgd");
    EXPECT_EQ(write_whole_file(fresh.c_str(), bytes), STATUS_OK);
    umask(mask);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_P(ReplacingWrite, ALinkStaysAndTheFileItNamesIsReplaced) {
    ScratchDir dir;
    fs::create_directories(dir.path / "art" / "real");
    const std::string real = dir.file("art/real/a.pgd");
    ASSERT_TRUE(write_file(real, pattern_bytes(50, 11)));
    // A relative link, read from the link's own folder, through another link.
    fs::create_symlink("art/real/a.pgd", dir.path / "hop.pgd");
    fs::create_symlink("hop.pgd", dir.path / "out.pgd");
    // A link that names no file yet: the file it names is made.
    fs::create_symlink("art/real/new.pgd", dir.path / "new.pgd");
    const Bytes bytes = pattern_bytes(300, 12);
    for (const char* name : {"out.pgd", "new.pgd"}) {
        EXPECT_EQ(write_whole_file(dir.file(name).c_str(), bytes), STATUS_OK) << name;
        EXPECT_TRUE(fs::is_symlink(dir.path / name)) << name;
    }
    EXPECT_EQ(fs::read_symlink(dir.path / "out.pgd"), "hop.pgd");
    EXPECT_EQ(fs::read_symlink(dir.path / "hop.pgd"), "art/real/a.pgd");
    EXPECT_EQ(read_file(real), bytes);
    EXPECT_EQ(read_file(dir.file("art/real/new.pgd")), bytes);
    EXPECT_EQ(names_in(dir.path / "art" / "real"), (std::set<std::string>{"a.pgd", "new.pgd"}));
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"art", "hop.pgd", "new.pgd", "out.pgd"}));
}

TEST_P(ReplacingWrite, WhatIsNoRegularFileIsWrittenInPlace) {
    ScratchDir dir;
    const Bytes bytes = pattern_bytes(70000, 13);
    // A FIFO with a reader gets every byte, and stays a FIFO. The reader has
    // it open before the write starts (a non-blocking open needs no writer),
    // so the write's open cannot miss it. A spare write end held until the
    // write is done keeps the reader from seeing the end of the FIFO before
    // the write has opened it, and lets it see the end once the write is over,
    // whatever the write did.
    const std::string fifo = dir.file("pipe.pgd");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int read_end = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(read_end, 0);
    const int spare_write_end = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(spare_write_end, 0);
    const pid_t reader = fork();
    if (reader == 0) {
        ::close(spare_write_end);
        const int flags = fcntl(read_end, F_GETFL);
        if (flags < 0 || fcntl(read_end, F_SETFL, flags & ~O_NONBLOCK) < 0) _exit(2);
        Bytes got(bytes.size() + 1);
        std::size_t used = 0;
        for (ssize_t n; (n = ::read(read_end, got.data() + used, got.size() - used)) > 0;) used += static_cast<std::size_t>(n);
        _exit(used == bytes.size() && std::memcmp(got.data(), bytes.data(), used) == 0 ? 0 : 1);
    }
    ASSERT_GE(reader, 0);
    ::close(read_end);
    const Status status = write_whole_file(fifo.c_str(), bytes);
    ::close(spare_write_end);
    EXPECT_EQ(status, STATUS_OK);
    EXPECT_EQ(exit_status_of(reader), 0);
    EXPECT_TRUE(fs::is_fifo(fifo));

    // /dev/null, and a link to it, stay what they are.
    fs::create_symlink("/dev/null", dir.path / "null.pgd");
    for (const std::string& path : {std::string("/dev/null"), dir.file("null.pgd")}) {
        EXPECT_EQ(write_whole_file(path.c_str(), bytes), STATUS_OK) << path;
    }
    EXPECT_TRUE(fs::is_symlink(dir.path / "null.pgd"));
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"null.pgd", "pipe.pgd"}));

    // /dev/stdout going to a file writes that file through the descriptor:
    // the file the caller opened is the one that gets the bytes.
    const std::string out = dir.file("stdout.pgd");
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(100);
        _exit(exit_status(write_whole_file("/dev/stdout", bytes)));
    }
    EXPECT_EQ(status_of_exit(exit_status_of(writer)), STATUS_OK);
    EXPECT_EQ(read_file(out), bytes);
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"null.pgd", "pipe.pgd", "stdout.pgd"}));
}

// Two writers of one name at once: whenever the file is read, it is one of
// the two whole, never a mix or a part.
TEST_P(ReplacingWrite, TwoWritersAtOnceEachLeaveAWholeFile) {
    ScratchDir dir;
    const std::string path = dir.file("a.pgd");
    const Bytes first = pattern_bytes(100000, 14);
    const Bytes second(60000, 0x5A);
    ASSERT_TRUE(write_file(path, first));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) {
            for (int i = 0; i < 150; ++i) {
                if (write_whole_file(path.c_str(), w == 0 ? first : second) != STATUS_OK) _exit(1);
            }
            _exit(0);
        }
    }
    int seen_first = 0;
    int seen_second = 0;
    for (int i = 0; i < 300; ++i) {
        const Bytes now = read_file(path);
        if (now == first) {
            ++seen_first;
        } else if (now == second) {
            ++seen_second;
        } else {
            ADD_FAILURE() << "a file of " << now.size() << " bytes that is neither";
            break;
        }
    }
    EXPECT_EQ(exit_status_of(writers[0]), 0);
    EXPECT_EQ(exit_status_of(writers[1]), 0);
    EXPECT_EQ(seen_first + seen_second, 300);
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"a.pgd"});
}

}  // namespace
