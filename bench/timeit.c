/* Runs one command several times and reports the median wall time and the
 * largest peak resident set size of the runs.
 *
 *   timeit [-n RUNS] [-w WARMUPS] [-p PREP] [-o STDOUT] -- PROGRAM ARGS...
 *
 * PREP is a shell command run before every run, untimed (to remove the
 * outputs of the last one). Standard output goes to STDOUT, or to /dev/null;
 * standard error always to /dev/null. Prints "MEDIAN_SECONDS MAX_RSS_KIB".
 * Exits 1 when any run fails, so that a broken peer never gives a figure.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int compare_doubles(const void* a, const void* b) {
    double x = *(const double*)a;
    double y = *(const double*)b;
    return x < y ? -1 : (x > y ? 1 : 0);
}

static double now_seconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* One run; returns its wall time, or a negative number when it failed. */
static double run_once(char** argv, const char* out_path, long* max_rss_kib) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path ? out_path : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    double start = now_seconds();
    pid_t pid;
    int spawned = posix_spawnp(&pid, argv[0], &actions, NULL, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        fprintf(stderr, "timeit: cannot start %s\n", argv[0]);
        return -1;
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    double elapsed = now_seconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "timeit: %s failed (status %d)\n", argv[0],
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    if (usage.ru_maxrss > *max_rss_kib) *max_rss_kib = usage.ru_maxrss;
    return elapsed;
}

int main(int argc, char** argv) {
    int runs = 5;
    int warmups = 1;
    const char* prep = NULL;
    const char* out_path = NULL;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        }
        if (i + 1 >= argc) break;
        if (strcmp(argv[i], "-n") == 0) {
            runs = atoi(argv[++i]);
        } else if (strcmp(argv[i], "-w") == 0) {
            warmups = atoi(argv[++i]);
        } else if (strcmp(argv[i], "-p") == 0) {
            prep = argv[++i];
        } else if (strcmp(argv[i], "-o") == 0) {
            out_path = argv[++i];
        } else {
            break;
        }
    }
    if (i >= argc || runs < 1) {
        fprintf(stderr, "usage: timeit [-n RUNS] [-w WARMUPS] [-p PREP] [-o STDOUT] -- PROGRAM ARGS...\n");
        return 2;
    }
    char** command = argv + i;
    double* times = calloc((size_t)runs, sizeof *times);
    if (times == NULL) return 1;
    long max_rss_kib = 0;
    for (int r = -warmups; r < runs; ++r) {
        if (prep != NULL && system(prep) != 0) {
            fprintf(stderr, "timeit: preparation failed: %s\n", prep);
            return 1;
        }
        double t = run_once(command, out_path, &max_rss_kib);
        if (t < 0) return 1;
        if (r >= 0) times[r] = t;
    }
    qsort(times, (size_t)runs, sizeof *times, compare_doubles);
    double median = runs % 2 == 1 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
    printf("%.6f %ld\n", median, max_rss_kib);
    free(times);
    return 0;
}
