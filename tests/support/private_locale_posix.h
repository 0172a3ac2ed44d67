// Locales made for the tests alone, with localedef, in a folder of the build
// that LOCPATH points at: a fresh machine without generated locales still
// runs the Japanese cases, or skips them with the reason.
#pragma once

#include <string>
#include <vector>

#include "support/process_runner.h"

// Makes the locale `name` (say "ja_JP.SJIS") from the definition `source`
// ("ja_JP") and the character map `charmap` ("SHIFT_JIS"), once per build. Empty when it is there; otherwise why it could not be made.
std::string make_private_locale(const std::string& name, const std::string& source, const std::string& charmap);

// The environment that selects the private locale for every category.
std::vector<EnvVar> private_locale_env(const std::string& name);
