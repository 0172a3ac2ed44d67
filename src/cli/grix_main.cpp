#include "cli/grix_main.h"

#include "batch/convert_files.h"
#include "cli/diagnostic_report.h"
#include "cli/option_problem_line.h"
#include "cli/options_parser.h"
#include "cli/settings_file.h"
#include "cli/sheet_options.h"
#include "common/diagnostic_line.h"
#include "cli/status_messages.h"
#include "platform/platform.h"

namespace {

// Each input's options under a settings file, its faults told as they are
// found: a line's by the file and line, the command line's as a command
// line's.
struct SettingsContext {
    SettingsRun run;
    SettingsFile* settings;
    char** argv;
};

Status settings_options_of(void* context, const char* input_path, ConvertOptions* options) {
    SettingsContext* c = static_cast<SettingsContext*>(context);
    SettingsProblem problem;
    const Status status = settings_input_options(&c->run, input_path, options, &problem);
    if (status == STATUS_OK) return status;
    if (problem.line == 0 && problem.fault == SettingsFault::combination) {
        if (problem.option.kind != OptionProblemKind::none) {
            print_option_problem(problem.option, c->argv);
        } else {
            print_diagnostic(problem.shown, STATUS_BAD_OPTION, problem.diagnosis);
        }
    } else {
        print_settings_problem(*c->settings, problem);
    }
    return status;
}

// The run under a settings file: the file is read and judged whole, then
// each input's options are, all before any picture is read.
Status convert_with_settings(const ConvertOptions& options, const GivenCommandLine& given, char** argv,
                             const BatchReport& report) {
    SettingsFile settings;
    SettingsProblem problem;
    const Status status = read_settings_file(platform_file_system(), options.settings_file, &settings, &problem);
    if (status != STATUS_OK) {
        print_settings_problem(settings, problem);
        return status;
    }
    SettingsContext context{SettingsRun{}, &settings, argv};
    context.run.settings = &settings;
    context.run.command_line = given.options.view();
    context.run.command_line_options = &options;
    const InputOptions per_input{&context, settings_options_of};
    return convert_files(options, &report, platform_file_system(), &per_input);
}

}  // namespace

int grix_main(int argc, char** argv) { return grix_main_reporting(argc, argv, diagnostic_report()); }

int grix_main_reporting(int argc, char** argv, const BatchReport& report) {
    platform_init();
    ConvertOptions options;
    Request request = Request::convert;
    OptionProblem problem;
    GivenCommandLine given;
    Status status = parse_options(argc, argv, &options, &request, &problem, &given);
    // Help and the version are all a run prints, on standard output alone.
    if (status == STATUS_OK && request == Request::help) {
        print_usage();
        return exit_status(STATUS_OK);
    }
    if (status == STATUS_OK && request == Request::version) {
        print_version();
        return exit_status(STATUS_OK);
    }
    // The banner stays the first line, unless -q was given before any error.
    if (!options.quiet) print_banner();
    if (status != STATUS_OK) print_option_problem(problem, argv);
    const bool settings = options.settings_file[0] != '\0';
    if (status == STATUS_OK && settings) status = convert_with_settings(options, given, argv, report);
    if (status == STATUS_OK && !settings) {
        Diagnosis diagnosis;
        char shown[NAME_FIELD];
        status = check_sheet_options(options, &diagnosis, shown);
        if (status != STATUS_OK) print_diagnostic(shown, status, diagnosis);
    }
    if (status == STATUS_OK && !settings) status = convert_files(options, &report);
    // A run whose output is standard output keeps it for the data alone.
    const ConsoleStream stream = names_standard_output(argc, argv) ? ConsoleStream::error : ConsoleStream::output;
    if (status != STATUS_OK) print_status(status, options, stream);
    return exit_status(status);
}
