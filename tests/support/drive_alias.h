// Another drive letter that names the same folder, for cases whose output
// goes to another drive than their input.
#pragma once

#include <string>

// The letter with its colon ("D:") under which the folder, given with its
// drive ("C:\..."), is found at the same place on another drive; empty when
// there is none (always, where there are no drives).
std::string drive_alias(const std::string& folder);
