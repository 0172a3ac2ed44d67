// Runs a program with given arguments in a given folder and collects what it
// wrote. The interface is the same on every platform; each platform has its
// own run_process_*.cpp.
#pragma once

#include <string>
#include <vector>

struct EnvVar {
    std::string name;
    std::string value;
};

struct ProcessResult {
    bool started = false;  // false when the program could not be run at all
    int exit_status = -1;  // the exit code; -1 when the program did not exit normally
    std::string out;       // every byte written to standard output
    std::string err;       // every byte written to standard error
};

// program is a path, or a bare name that is looked up in PATH. The arguments reach the program as they are, without a shell: no wildcard
// is expanded and no quote is removed. extra_env is added to (or overrides)
// the test's own environment. Standard input is empty.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, const std::vector<EnvVar>& extra_env = {});

// The same with standard input a pipe that delivers input and then ends.
ProcessResult run_process_with_input(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& working_dir, const std::string& input,
                                     const std::vector<EnvVar>& extra_env = {});
