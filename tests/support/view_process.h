// Runs a program for the end-to-end tests of grix-view and collects what it
// wrote and how it ended.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exit_code;  // 128 + the signal when it was killed by one
    std::string out;
    std::string err;
};

// Variables such as "LC_ALL=C.UTF-8" that replace or add to the test's own.
using Environment = std::vector<std::string>;

// Runs program with args (argv[0] is added). With stdout_file set, standard
// output goes to that file instead of being collected (/dev/full, say).
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& stdout_file = "", const Environment& env = {});

// Runs program with both output streams on one pseudo-terminal in raw mode,
// so that out holds the bytes exactly as written to it; err stays empty.
ProcessResult run_in_terminal(const std::string& program, const std::vector<std::string>& args,
                              const Environment& env);

// Whether the system has the named locale.
bool locale_available(const char* name);

// A fresh empty directory under the system's temporary one.
std::string make_temp_dir();
