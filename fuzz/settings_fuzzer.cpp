// The settings file's reader on arbitrary bytes: every fault must name its
// line's facts, and a file that reads must give each of a few inputs its
// options or a fault of its own, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "cli/settings_file.h"

namespace {

void discard(void*, const char*, std::size_t) {}

// The command line of a run over the settings' folder.
char kSettings[] = "--settings=art/assets.grix";
char kPattern[] = "art/*.png";
char kProgram[] = "grix";
char* kArgv[] = {kProgram, kSettings, kPattern, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingsFile settings;
    SettingsProblem problem;
    const LineSink sink{nullptr, discard, discard};
    const Status status = parse_settings_text("art/assets.grix", std::span<const unsigned char>(data, size), &settings,
                                              &problem);
    if (status != Status::ok) {
        if (problem.fault == SettingsFault::none) std::abort();  // a fault without its kind
        if (!format_settings_problem(settings, problem, MessageLanguage::english, sink)) std::abort();
        return 0;
    }
    ConvertOptions command_line_options;
    Request request = Request::convert;
    GivenCommandLine given;
    if (parse_options(3, kArgv, &command_line_options, &request, nullptr, &given) != Status::ok) std::abort();
    SettingsRun run;
    run.settings = &settings;
    run.command_line = given.options.view();
    run.command_line_options = &command_line_options;
    for (const char* input : {"art/hero.png", "art/icons/a.png", "art/x/y/title.png", "other/a.png", "-"}) {
        ConvertOptions options;
        if (settings_input_options(&run, input, &options, &problem) != Status::ok) {
            if (problem.fault == SettingsFault::none) std::abort();
            if (problem.line > 0 && !format_settings_problem(settings, problem, MessageLanguage::english, sink)) {
                std::abort();
            }
        }
    }
    return 0;
}
