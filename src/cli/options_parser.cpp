#include "cli/options_parser.h"

#include <cstring>

// Placeholder until the parser lands.
void set_default_options(ConvertOptions* options) {
    std::memset(options, 0, sizeof *options);
    options->mode = 3;
}

Status parse_options(int, char**, ConvertOptions*) { return STATUS_NO_INPUT; }
