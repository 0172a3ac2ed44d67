// Pieces that the POSIX process runners share.
#pragma once

#include <string>
#include <vector>

#include "support/process_runner.h"

// The test's environment with extra_env laid over it; of two extra values for
// one name the later wins.
std::vector<std::string> merged_environment(const std::vector<EnvVar>& extra_env);

// The null-terminated array of pointers that exec wants.
std::vector<char*> pointers(std::vector<std::string>& strings);
