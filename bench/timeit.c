/* Runs commands several times each and reports, for each, the median wall
 * time and the largest peak resident set size of its runs.
 *
 *   timeit [-n RUNS] [-w WARMUPS] -- [-p PREP] [-o STDOUT] PROGRAM ARGS...
 *                                   [::: [-p PREP] [-o STDOUT] PROGRAM ARGS...]...
 *
 * With several commands (separated by ":::") the runs take turns, A B A B ...,
 * so that a machine whose load drifts during the bench weighs on all of them
 * alike and their ratios stay fair. PREP is a shell command run before each
 * run of its command, untimed (to remove the outputs of the last one).
 * Standard output goes to STDOUT, or to /dev/null; standard error always to
 * /dev/null. Prints "MEDIAN_SECONDS MAX_RSS_KIB" per command, in order.
 * Exits 1 when any run fails, so that a broken command never gives a figure.
 * With TIMEIT_VERBOSE set, every run's time goes to standard error, in order.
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

struct Command {
    char** argv;
    const char* prep;
    const char* out_path;
    double* times;
    long max_rss_kib;
};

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
static double run_once(struct Command* c) {
    if (c->prep != NULL && system(c->prep) != 0) {
        fprintf(stderr, "timeit: preparation failed: %s\n", c->prep);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, c->out_path ? c->out_path : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    double start = now_seconds();
    pid_t pid;
    int spawned = posix_spawnp(&pid, c->argv[0], &actions, NULL, c->argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        fprintf(stderr, "timeit: cannot start %s\n", c->argv[0]);
        return -1;
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    double elapsed = now_seconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "timeit: %s failed (status %d)\n", c->argv[0],
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    if (usage.ru_maxrss > c->max_rss_kib) c->max_rss_kib = usage.ru_maxrss;
    return elapsed;
}

static int usage(void) {
    fprintf(stderr,
            "usage: timeit [-n RUNS] [-w WARMUPS] -- [-p PREP] [-o STDOUT] PROGRAM ARGS... "
            "[::: [-p PREP] [-o STDOUT] PROGRAM ARGS...]...\n");
    return 2;
}

int main(int argc, char** argv) {
    int runs = 5;
    int warmups = 1;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; i += 2) {
        if (i + 1 >= argc) return usage();
        if (strcmp(argv[i], "-n") == 0) {
            runs = atoi(argv[i + 1]);
        } else if (strcmp(argv[i], "-w") == 0) {
            warmups = atoi(argv[i + 1]);
        } else {
            return usage();
        }
    }
    if (i >= argc || runs < 1) return usage();
    ++i;

    struct Command commands[16];
    int count = 0;
    while (i < argc) {
        if (count == 16) return usage();
        struct Command* c = &commands[count++];
        memset(c, 0, sizeof *c);
        for (; i + 1 < argc; i += 2) {
            if (strcmp(argv[i], "-p") == 0) {
                c->prep = argv[i + 1];
            } else if (strcmp(argv[i], "-o") == 0) {
                c->out_path = argv[i + 1];
            } else {
                break;
            }
        }
        if (i >= argc || strcmp(argv[i], ":::") == 0) return usage();
        c->argv = argv + i;
        while (i < argc && strcmp(argv[i], ":::") != 0) ++i;
        if (i < argc) argv[i++] = NULL; /* ends this command's arguments */
        c->times = calloc((size_t)runs, sizeof *c->times);
        if (c->times == NULL) return 1;
    }
    if (count == 0) return usage();

    for (int r = -warmups; r < runs; ++r) {
        for (int k = 0; k < count; ++k) {
            double t = run_once(&commands[k]);
            if (t < 0) return 1;
            if (r >= 0) commands[k].times[r] = t;
        }
    }
    const int verbose = getenv("TIMEIT_VERBOSE") != NULL;
    for (int k = 0; k < count; ++k) {
        double* times = commands[k].times;
        if (verbose) {
            fprintf(stderr, "timeit: %s:", commands[k].argv[0]);
            for (int r = 0; r < runs; ++r) fprintf(stderr, " %.4f", times[r]);
            fprintf(stderr, "\n");
        }
        qsort(times, (size_t)runs, sizeof *times, compare_doubles);
        double median = runs % 2 == 1 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
        printf("%.6f %ld\n", median, commands[k].max_rss_kib);
        free(times);
    }
    return 0;
}
