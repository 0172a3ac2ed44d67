// Limiting a child process's address space, so that a chosen allocation is
// the first that does not fit.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

// Virtual size of this process, or 0 when it cannot be read.
inline std::size_t address_space() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    unsigned long pages = 0;
    const int got = std::fscanf(f, "%lu", &pages);
    std::fclose(f);
    return got == 1 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// Lets this process grow by `extra` bytes at most.
inline bool limit_address_space(std::size_t extra) {
    const std::size_t now = address_space();
    if (now == 0) return false;
    rlimit rl{static_cast<rlim_t>(now + extra), static_cast<rlim_t>(now + extra)};
    return setrlimit(RLIMIT_AS, &rl) == 0;
}

// Why limits cannot be tested here, or null when they can: the sanitizers
// reserve address space of their own.
inline const char* address_limits_unavailable() {
#ifdef GRIX_SANITIZED
    return "sanitizers reserve address space of their own";
#else
    return address_space() == 0 ? "no /proc/self/statm" : nullptr;
#endif
}

// Runs body in a child process and gives its exit status, or -1.
template <class Body>
int in_child(Body body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}
