#include "support/private_locale_posix.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "support/grix_e2e.h"

namespace {

// One folder for the whole run, removed when the tests end.
struct LocaleFolder {
    std::filesystem::path path = make_temp_folder();
    std::map<std::string, std::string> made;  // name: why it is missing, "" when it is there
    ~LocaleFolder() { remove_temp_folder(path); }
};

LocaleFolder& folder() {
    static LocaleFolder instance;
    return instance;
}

}  // namespace

std::string make_private_locale(const std::string& name, const std::string& source, const std::string& charmap) {
    LocaleFolder& locales = folder();
    const auto known = locales.made.find(name);
    if (known != locales.made.end()) return known->second;
    // localedef says Shift_JIS is not ASCII-compatible and exits with 1; the
    // locale works all the same, so only its files tell.
    const ProcessResult run =
        run_process("localedef", {"-i", source, "-f", charmap, (locales.path / name).string()}, locales.path.string());
    std::string why;
    if (!run.started) {
        why = "no localedef here (Debian: apt-get install locales)";
    } else if (!std::filesystem::exists(locales.path / name / "LC_CTYPE")) {
        why = "localedef could not build " + name + ": " + run.err.substr(0, 200);
    }
    locales.made[name] = why;
    return why;
}

std::vector<EnvVar> private_locale_env(const std::string& name) {
    return {{"LOCPATH", folder().path.string()}, {"LC_ALL", name}, {"LC_MESSAGES", ""}, {"LANG", ""}};
}
