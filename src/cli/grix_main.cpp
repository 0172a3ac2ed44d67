#include "cli/grix_main.h"

#include "batch/convert_files.h"
#include "cli/options_parser.h"
#include "cli/status_messages.h"
#include "platform/platform.h"

int grix_main(int argc, char** argv) {
    platform_init();
    print_banner();
    ConvertOptions options;
    set_default_options(&options);
    Status status = parse_options(argc, argv, &options);
    if (status == STATUS_OK) status = convert_files(options);
    if (status != STATUS_OK) print_status(status);
    return status;
}
