// grix-view's command line: one input name, -w WIDTH, -o FILE, -h/--help,
// --version. A value may be attached (-w16, --width=16) or follow as the
// next argument; "--" ends the options.
#pragma once

#include <cstdint>

#include "common/status.h"

enum class UsageProblem : std::uint8_t { none, bad_option, no_input, too_many_names, bad_width };

struct ViewOptions {
    const char* input;   // null when none was given
    const char* output;  // null: draw on standard output
    std::int64_t width;  // 0 when none was given
    bool help;
    bool version;
    UsageProblem problem;
};

// STATUS_OK, or STATUS_BAD_OPTION with options->problem telling why. A
// missing input is no problem when help or the version was asked for.
Status parse_view_options(int argc, char** argv, ViewOptions* options);
