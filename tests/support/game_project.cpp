/*
 * Gives tests that build a game their file helpers, a small generated PNG and bash runs in a
 * chosen folder. The installed prefix is made on the first request, in a function-local static
 * that later callers share, and a failed install leaves a reason there instead of a path.
 */
#include "support/game_project.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "support/grix_e2e.h"
#include "support/png_builder.h"

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string sprite_png(std::uint32_t width, std::uint32_t height) {
    TestPng png;
    png.width = width;
    png.height = height;
    png.bit_depth = 2;
    png.palette = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
    // The indices run on across row ends: at width 5 the first row is 0 1 2 3 0 and the second
    // starts at 1.
    for (std::uint32_t i = 0; i < width * height; ++i) png.samples.push_back(static_cast<std::uint16_t>(i % 4));
    return text_of(make_png(png));
}

ProcessResult shell_in(const fs::path& folder, const std::string& line) {
    return run_process("bash", {"-c", line}, folder.string(), {{"LC_ALL", "C"}});
}

namespace {

// Removes the prefix when the test program ends.
struct InstalledPrefix {
    fs::path root;
    fs::path prefix;
    std::string why;
    InstalledPrefix() {
        root = make_temp_folder();
        // The relative prefix lands under root because the shell runs there.
        const ProcessResult run = shell_in(root, "cmake --install '" GRIX_BUILD_DIR "' --prefix prefix");
        if (run.exit_status != 0) {
            why = "cmake --install failed: " + run.out + run.err;
        } else if (!fs::exists(root / "prefix/share/cmake/grix/grix-config.cmake")) {
            why = "this build installs no CMake package (GRIX_INSTALL=OFF)";
        } else {
            prefix = root / "prefix";
        }
    }
    ~InstalledPrefix() { remove_temp_folder(root); }
    InstalledPrefix(const InstalledPrefix&) = delete;
    InstalledPrefix& operator=(const InstalledPrefix&) = delete;
};

}  // namespace

fs::path installed_grix_prefix(std::string* why) {
    // Built once, so a failed install is not tried again and each later call gets the same reason.
    static const InstalledPrefix installed;
    *why = installed.why;
    return installed.prefix;
}

int lines_holding(const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        // A line counts once however often it holds the text.
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}
