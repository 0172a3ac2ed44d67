// The names that the platform's search yields for a pattern in a folder, in
// the platform's order, taken in the test's own process: a case whose outcome
// rests on that order (which file a batch stops at) says from it what it
// expects, wherever it runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> search_order(const std::filesystem::path& folder, const std::string& pattern);
