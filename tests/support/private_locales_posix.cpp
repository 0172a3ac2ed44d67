#include "support/private_locales_posix.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "support/process_runner.h"

namespace fs = std::filesystem;

namespace {

// What localedef builds each locale from: its definition and its character
// map, as Debian's locales package names them.
struct LocaleSource {
    const char* name;
    const char* definition;
    const char* charmap;
};

const LocaleSource kSources[] = {
    {"ja_JP.UTF-8", "ja_JP", "UTF-8"},
    {"C.UTF-8", "C", "UTF-8"},
    {"en_US.UTF-8", "en_US", "UTF-8"},
    {"ja_JP.SJIS", "ja_JP", "SHIFT_JIS"},
};

// A folder under the temporary folder, removed with what it holds when the
// test program ends.
class TempFolder {
public:
    explicit TempFolder(const char* stem) {
        std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string private_locales(std::initializer_list<const char*> names, std::string* why) {
    static TempFolder folder("grix_locales_");
    if (folder.path().empty()) {
        *why = "no temporary folder for the test's locales";
        return "";
    }
    for (const char* name : names) {
        const LocaleSource* source = nullptr;
        for (const LocaleSource& s : kSources) {
            if (std::strcmp(s.name, name) == 0) source = &s;
        }
        if (source == nullptr) {
            *why = std::string("no source known for the locale ") + name;
            return "";
        }
        const fs::path made = fs::path(folder.path()) / name;
        if (fs::exists(made / "LC_CTYPE")) continue;
        // localedef warns that Shift_JIS is not ASCII compatible and exits
        // with 1; the locale is usable all the same, so its files decide.
        const ProcessResult run =
            run_process("localedef", {"-i", source->definition, "-f", source->charmap, made.string()}, folder.path());
        if (!fs::exists(made / "LC_CTYPE")) {
            *why = std::string("localedef could not build ") + name +
                   (run.started ? ": " + run.err : " (no localedef here; Debian's package locales has it)");
            return "";
        }
    }
    return folder.path();
}

std::string no_locales() {
    static TempFolder folder("grix_no_locales_");
    return folder.path();
}
