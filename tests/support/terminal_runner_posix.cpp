/*
 * Runs a program as the child of a pseudo-terminal and gathers what it writes there. The argument
 * and environment arrays are built before the fork, so the child only changes directory and execs,
 * while the parent reads until the terminal ends or falls silent too long, then reaps the child.
 */
#include "support/terminal_runner.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/spawn_posix.h"

namespace {

// Limits each wait for output, not the whole run: a program that writes something every 50 seconds
// is never cut off.
constexpr int kTimeoutMs = 60000;

}  // namespace

ProcessResult run_in_terminal(const std::string& program, const std::vector<std::string>& args,
                              const std::string& working_dir, const std::vector<EnvVar>& extra_env,
                              unsigned short columns) {
    ProcessResult result;
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings = merged_environment(extra_env);
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);

    // Raw: no line-end translation on the way out.
    struct termios raw;
    std::memset(&raw, 0, sizeof raw);
    cfmakeraw(&raw);
    int master = -1;
    struct winsize size;
    std::memset(&size, 0, sizeof size);
    size.ws_row = 24;
    size.ws_col = columns;
    // A null size leaves the terminal without a width; with columns 80 it reports 80 by 24.
    pid_t pid = forkpty(&master, nullptr, &raw, columns != 0 ? &size : nullptr);
    if (pid < 0) return result;
    if (pid == 0) {
        if (chdir(working_dir.c_str()) != 0) _exit(126);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    bool timed_out = false;
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        int ready = poll(&fd, 1, kTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            timed_out = true;
            break;
        }
        char chunk[4096];
        ssize_t n = read(master, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO once the program has closed its side
        result.out.append(chunk, static_cast<std::size_t>(n));
    }
    // Must come before waitpid, which would otherwise block on a program that is still running.
    if (timed_out) kill(pid, SIGKILL);
    close(master);
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // 127 is the child's own code for a failed execve. A failed chdir exits with 126 and so still
    // counts as started.
    result.started = !(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 127);
    if (WIFEXITED(wait_status) && !timed_out) result.exit_status = WEXITSTATUS(wait_status);
    return result;
}
