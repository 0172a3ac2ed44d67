/*
 * Runs a child with fork and execve and collects its output through pipes. Both public functions
 * go through run(), which takes standard input from /dev/null or from a pipe. It prepares path,
 * arguments and environment, forks, feeds the input from a second thread while poll drains both
 * output pipes, then reaps the child and turns its wait status into a ProcessResult. Each side
 * must close the pipe ends it does not use, since a reader sees the end only when the last writer
 * is gone.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/process_runner.h"
#include "support/spawn_posix.h"

extern char** environ;

namespace {

// A run that takes longer than this is stuck; it is killed so that the test
// fails instead of hanging.
constexpr int kTimeoutMs = 60000;

bool sets(const std::string& entry, const std::string& name) {
    // For the name PATH the first five characters must be "PATH=", so "PATHEXT=x" does not match.
    return entry.compare(0, name.size() + 1, name + "=") == 0;
}

// A bare name is looked up in PATH, as a shell would.
std::string resolve(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With <= a trailing colon still counts: for "/bin:" start reaches 5, the size, and the empty
    // entry becomes ".".
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = (end > start ? dirs.substr(start, end - start) : ".") + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return program;
}

}  // namespace

std::vector<std::string> merged_environment(const std::vector<EnvVar>& extra_env) {
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p) env.emplace_back(*p);
    for (const EnvVar& var : extra_env) {
        // Old entries go first, so the name is left with one entry and the last value given for it
        // wins.
        std::erase_if(env, [&](const std::string& entry) { return sets(entry, var.name); });
        env.push_back(var.name + "=" + var.value);
    }
    return env;
}

// The result points into strings, which must outlive it and stay unchanged; the null marks the end
// for execve.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

namespace {

// Standard input: /dev/null, or a pipe that input is written into.
ProcessResult run(const std::string& program, const std::vector<std::string>& args, const std::string& working_dir,
                  const std::vector<EnvVar>& extra_env, const std::string* input) {
    ProcessResult result;
    const std::string executable = resolve(program);
    // These are built before fork, so that the child has little more than system calls left to
    // make.
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings = merged_environment(extra_env);
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);

    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    int in_pipe[2] = {-1, -1};
    // A step that fails closes every pipe made before it.
    const auto give_up = [&] {
        // Ends not yet made are still -1 and are skipped; result goes back with started false.
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], in_pipe[0], in_pipe[1]}) {
            if (fd >= 0) close(fd);
        }
        return result;
    };
    if (input != nullptr && pipe(in_pipe) != 0) return give_up();
    if (pipe(out_pipe) != 0) return give_up();
    if (pipe(err_pipe) != 0) return give_up();
    pid_t pid = fork();
    if (pid < 0) return give_up();
    if (pid == 0) {
        int null_fd = input != nullptr ? in_pipe[0] : open("/dev/null", O_RDONLY);
        if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        // The child must drop in_pipe[1] too, or its own copy would keep standard input from ever
        // ending. Descriptors 0 to 2 stay open for the program.
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], null_fd, in_pipe[1]}) {
            if (fd > STDERR_FILENO) close(fd);
        }
        // 126 leaves started true with that exit status; 127, reached only when execve returns, is
        // read below as not started.
        if (chdir(working_dir.c_str()) != 0) _exit(126);
        execve(executable.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    // The input goes in from a thread of its own, so that a child that
    // writes before it has read everything cannot stall on a full pipe. A
    // child that stops reading early closes the pipe: the writer gives up.
    std::thread feeder;
    if (input != nullptr) {
        close(in_pipe[0]);
        // Without this, writing to a child that has closed its input would kill the test process;
        // now write fails and the loop ends.
        signal(SIGPIPE, SIG_IGN);
        feeder = std::thread([fd = in_pipe[1], input] {
            std::size_t done = 0;
            while (done < input->size()) {
                const ssize_t n = write(fd, input->data() + done, input->size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            close(fd);
        });
    }

    // Both pipes are drained together so that neither can fill up and stall the child.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    bool timed_out = false;
    while (open_count > 0) {
        int ready = poll(fds, 2, kTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        // Zero is the timeout, below zero a poll error; both lead to the kill below.
        if (ready <= 0) {
            timed_out = true;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not only POLLIN: a hangup must reach read, which then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips a negative descriptor, so the closed pipe keeps its slot and sinks[i]
                // still matches.
                fds[i].fd = -1;
                --open_count;
            } else {
                sinks[i]->append(chunk, static_cast<std::size_t>(n));
            }
        }
    }
    if (timed_out) kill(pid, SIGKILL);
    for (const pollfd& p : fds) {
        if (p.fd >= 0) close(p.fd);
    }
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // The thread reads the caller's input through a pointer, so it must finish before this
    // function returns.
    if (feeder.joinable()) feeder.join();
    result.started = !(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 127);
    // A child that timed out or was ended by a signal keeps -1.
    if (WIFEXITED(wait_status) && !timed_out) result.exit_status = WEXITSTATUS(wait_status);
    return result;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, const std::vector<EnvVar>& extra_env) {
    return run(program, args, working_dir, extra_env, nullptr);
}

ProcessResult run_process_with_input(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& working_dir, const std::string& input,
                                     const std::vector<EnvVar>& extra_env) {
    return run(program, args, working_dir, extra_env, &input);
}
