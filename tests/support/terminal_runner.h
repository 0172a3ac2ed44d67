// Runs a program on a pseudo-terminal, for the tests of what a terminal is
// shown. POSIX only; the tests that use it are *_posix_test.cpp.
#pragma once

#include <string>
#include <vector>

#include "support/process_runner.h"

// Both output streams go to one terminal in raw mode, so out holds the bytes
// exactly as written, in the order written; err stays empty. The terminal is
// `columns` wide, or tells no width when that is 0.
ProcessResult run_in_terminal(const std::string& program, const std::vector<std::string>& args,
                              const std::string& working_dir, const std::vector<EnvVar>& extra_env,
                              unsigned short columns = 0);
