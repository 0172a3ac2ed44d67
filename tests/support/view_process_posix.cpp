/*
 * Two ways to run a program, either on a pseudo-terminal or with its output sent to files, which
 * share the building of argv and environment and the decoding of the wait status. The terminal run
 * reads while the child writes and reaps it afterwards. The file run waits first and reads the
 * files after, so the child can't block on a full pipe, then clears its temporary directory.
 */
#include "support/view_process.h"

#include <fcntl.h>
#include <locale.h>
#include <pty.h>
#include <spawn.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace {

// A file that can't be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The test's environment with env's variables put in place of their namesakes.
std::vector<std::string> merged_environment(const Environment& env) {
    std::vector<std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Whole names are compared, up to the first equals sign: LC_ALL=C drops an inherited
        // LC_ALL=en_US.UTF-8 but leaves LC_CTYPE alone.
        for (const std::string& v : env) replaced = replaced || v.substr(0, v.find('=')) == name;
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), env.begin(), env.end());
    return merged;
}

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// the program has been started.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// An exit with 12 gives 12, and death by SIGKILL, signal 9, gives 128 + 9 = 137. A failed wait
// gives -1.
int wait_for(pid_t pid) {
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

bool locale_available(const char* name) {
    // Loading the locale as a separate object tests for it without switching the test's own
    // locale.
    locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) return false;
    freelocale(l);
    return true;
}

ProcessResult run_in_terminal(const std::string& program, const std::vector<std::string>& args,
                              const Environment& env) {
    ProcessResult result{-1, "", ""};
    std::vector<std::string> owned = args;
    owned.insert(owned.begin(), program);
    std::vector<char*> argv = pointers(owned);
    std::vector<std::string> variables = merged_environment(env);
    std::vector<char*> envp = pointers(variables);

    struct termios raw;
    std::memset(&raw, 0, sizeof raw);
    cfmakeraw(&raw);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
    if (pid < 0) return result;
    if (pid == 0) {
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    char chunk[4096];
    // Reading to the end comes before the wait: a child with more output than the terminal buffers
    // would block in write and never exit.
    for (;;) {
        ssize_t n = read(master, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO once the program has closed its side
        result.out.append(chunk, static_cast<std::size_t>(n));
    }
    close(master);
    result.exit_code = wait_for(pid);
    return result;
}

std::string make_temp_dir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so
    // pattern then holds the name of the new directory; on failure the result is an empty string.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/grix-view-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& stdout_file, const Environment& env) {
    ProcessResult result{-1, "", ""};
    const std::string dir = make_temp_dir();
    // A file named by the caller is neither read back nor deleted below, and out then stays empty.
    const std::string out_path = stdout_file.empty() ? dir + "/out" : stdout_file;
    const std::string err_path = dir + "/err";

    std::vector<std::string> owned = args;
    owned.insert(owned.begin(), program);
    std::vector<char*> argv = pointers(owned);
    std::vector<std::string> variables = merged_environment(env);
    std::vector<char*> envp = pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads standard input meets end of file at once instead of waiting on the
    // test's own input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // If the spawn fails, exit_code keeps its initial -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        result.exit_code = wait_for(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (stdout_file.empty()) result.out = slurp(out_path);
    result.err = slurp(err_path);
    unlink(err_path.c_str());
    if (stdout_file.empty()) unlink(out_path.c_str());
    // rmdir removes only an empty directory, so the output files have to go first.
    rmdir(dir.c_str());
    return result;
}
