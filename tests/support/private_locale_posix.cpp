#include "support/private_locale_posix.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "support/grix_e2e.h"

namespace fs = std::filesystem;

namespace {

// Beside the binary under test, so that every test process of a build
// makes each locale once, not once per case.
fs::path locale_folder() { return fs::path(GRIX_BINARY).parent_path() / "test-locales"; }

std::map<std::string, std::string>& made() {
    static std::map<std::string, std::string> reasons;  // name: why it is missing, "" when it is there
    return reasons;
}

}  // namespace

std::string make_private_locale(const std::string& name, const std::string& source, const std::string& charmap) {
    const auto known = made().find(name);
    if (known != made().end()) return known->second;
    const fs::path folder = locale_folder();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::string why;
    if (!fs::exists(folder / name / "LC_CTYPE")) {
        // Made aside and renamed into place, so that a test process running
        // beside this one never sees half a locale.
        const fs::path aside = folder / (name + ".part" + std::to_string(getpid()));
        fs::remove_all(aside, ignored);
        // localedef says Shift_JIS is not ASCII-compatible and exits with 1;
        // the locale works all the same, so only its files tell.
        const ProcessResult run = run_process("localedef", {"-i", source, "-f", charmap, aside.string()}, folder.string());
        if (!run.started) {
            why = "no localedef here (Debian: apt-get install locales)";
        } else if (!fs::exists(aside / "LC_CTYPE")) {
            why = "localedef could not build " + name + ": " + run.err.substr(0, 200);
        } else {
            fs::rename(aside, folder / name, ignored);  // a process beside this one may have been first
        }
        fs::remove_all(aside, ignored);
        if (why.empty() && !fs::exists(folder / name / "LC_CTYPE")) why = "could not keep " + name + " in " + folder.string();
    }
    made()[name] = why;
    return why;
}

std::vector<EnvVar> private_locale_env(const std::string& name) {
    return {{"LOCPATH", locale_folder().string()}, {"LC_ALL", name}, {"LC_MESSAGES", ""}, {"LANG", ""}};
}
