// The statuses by the names the golden-case folders give them (a `status`
// file holds `cannot_create`, not 13), as the exit codes both programs end
// with.
#pragma once

#include <optional>
#include <string>

// The exit code of the status of that name, or nothing for an unknown name.
std::optional<int> exit_code_named(const std::string& name);

// The name of the status an exit code is; empty for a code no status has.
std::string status_name_of(int exit_code);
