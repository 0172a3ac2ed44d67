#include "cli/grix_main.h"

#include "batch/convert_files.h"
#include "cli/diagnostic_lines.h"
#include "cli/options_parser.h"
#include "cli/status_messages.h"
#include "platform/platform.h"

int grix_main(int argc, char** argv) {
    platform_init();
    ConvertOptions options;
    set_default_options(&options);
    Status status = parse_options(argc, argv, &options);
    // The banner stays the first line, unless -q was given before any error.
    if (!options.quiet) print_banner();
    const BatchReport report = diagnostic_report();
    if (status == STATUS_OK) status = convert_files(options, &report);
    if (status != STATUS_OK) print_status(status);
    return status;
}
