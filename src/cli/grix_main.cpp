#include "cli/grix_main.h"

#include "batch/convert_files.h"
#include "cli/diagnostic_report.h"
#include "cli/option_problem_line.h"
#include "cli/options_parser.h"
#include "cli/sheet_options.h"
#include "common/diagnostic_line.h"
#include "cli/status_messages.h"
#include "platform/platform.h"

int grix_main(int argc, char** argv) { return grix_main_reporting(argc, argv, diagnostic_report()); }

int grix_main_reporting(int argc, char** argv, const BatchReport& report) {
    platform_init();
    ConvertOptions options;
    Request request = Request::convert;
    OptionProblem problem;
    Status status = parse_options(argc, argv, &options, &request, &problem);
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
    if (status == STATUS_OK) {
        Diagnosis diagnosis;
        char shown[NAME_FIELD];
        status = check_sheet_options(options, &diagnosis, shown);
        if (status != STATUS_OK) print_diagnostic(shown, status, diagnosis);
    }
    if (status == STATUS_OK) status = convert_files(options, &report);
    // A run whose output is standard output keeps it for the data alone.
    const ConsoleStream stream = names_standard_output(argc, argv) ? ConsoleStream::error : ConsoleStream::output;
    if (status != STATUS_OK) print_status(status, options, stream);
    return exit_status(status);
}
