// A set of files for real: nothing takes its place before the commit, a
// discard leaves the old files and no temporary, and the commit waits for
// another run's renames into the folder, but not for a run killed there.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/platform_fixture_posix.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// with its expected bytes.
std::string bytes_of(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists temporaries along with the rest, and sorts because the directory iterator promises no
// order.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A failed ASSERT here leaves only this helper, and the test goes on. No member is marked last, so
// all are renamed in the commit's first round.
void keep(FileSet* set, const char* path, const char* bytes) {
    Replacement replacement{};
    ASSERT_TRUE(file_set_begin(set, path, &replacement)) << path;
    EXPECT_FALSE(replacement.unnamed) << "a set's temporary has a name, so that it need not stay open";
    EXPECT_TRUE(file_write_all(replacement.file, bytes, std::strlen(bytes)));
    ASSERT_TRUE(file_set_keep(set, path, &replacement, false)) << path;
}

TEST_F(PosixPlatform, NoFileOfASetTakesItsPlaceBeforeTheCommit) {
    fs::create_directory("sub");
    std::ofstream("sub/a.c") << "old c";
    std::ofstream("sub/a.h") << "old h";
    FileSet set{};
    keep(&set, "sub/a.c", "new c");
    keep(&set, "sub/a.h", "new h");
    keep(&set, "sub/b.h", "new b");
    EXPECT_EQ(bytes_of("sub/a.c"), "old c");
    EXPECT_EQ(names_in("sub").size(), 5u);  // the old two and three temporaries
    file_set_discard(&set);
    EXPECT_EQ(names_in("sub"), (std::vector<std::string>{"a.c", "a.h"}));
    EXPECT_EQ(bytes_of("sub/a.h"), "old h");

    // The same set is used again, which works because the discard reset it to empty.
    keep(&set, "sub/a.c", "new c");
    keep(&set, "sub/a.h", "new h");
    EXPECT_TRUE(file_set_commit(&set, nullptr));
    EXPECT_EQ(names_in("sub"), (std::vector<std::string>{"a.c", "a.h"}));
    EXPECT_EQ(bytes_of("sub/a.c"), "new c");
    EXPECT_EQ(bytes_of("sub/a.h"), "new h");
}

TEST_F(PosixPlatform, ASetWaitsForTheLockOfItsFolderAndAKilledHolderLetsItGo) {
    fs::create_directory("sub");
    std::ofstream("sub/a.c") << "old";
    // The child writes a byte here once it holds the lock. Without it the commit could reach the
    // folder first and have nothing to wait for.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    // The child leaves by _exit, so it does not run the exit handlers or flush the buffers it
    // inherited from the test program.
    if (holder == 0) {
        const int folder = open("sub", O_RDONLY | O_DIRECTORY);
        if (folder < 0 || flock(folder, LOCK_EX) != 0) _exit(1);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    char locked = 0;
    ASSERT_EQ(read(ready[0], &locked, 1), 1);
    FileSet set{};
    keep(&set, "sub/a.c", "new");
    std::atomic<bool> done{false};
    // A plain bool is enough, as it is read only after the join; done is atomic because it is read
    // while the thread still runs.
    bool committed = false;
    // The commit blocks on the folder's lock, so it needs its own thread while this one looks at
    // the file and ends the holder.
    std::thread commit([&] {
        committed = file_set_commit(&set, nullptr);
        done = true;
    });
    // Gives the thread time to reach the lock; a commit that did not wait would very likely be
    // done by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(done);
    EXPECT_EQ(bytes_of("sub/a.c"), "old");
    // SIGKILL lets the child clean up nothing. The system closes its descriptor, the only one for
    // that open folder since it was opened after the fork, and the lock goes with it.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // Returns only once the commit has got the lock, so a lock that outlived its holder would hang
    // the test here.
    commit.join();
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(committed);
    EXPECT_EQ(bytes_of("sub/a.c"), "new");
    EXPECT_EQ(names_in("sub"), std::vector<std::string>{"a.c"});
}

}  // namespace
