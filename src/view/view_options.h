// grix-view's command line, read by its option table (view/view_option_table.h):
// the names of the files to show, -w WIDTH, -o FILE, the layout of a sheet
// (--columns, --spacing, --margin), -h/--help, --version. A letter's value
// may be attached (-w16) or follow as the next argument; a long option is
// --name=value or --name value. "--" ends the options.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/option_problem.h"
#include "common/status.h"
#include "view/frame_grid.h"

enum class UsageProblem : std::uint8_t { none, bad_option, no_input, bad_width, bad_columns, bad_gap };

struct ViewOptions {
    const char** names = nullptr;  // the names as given, patterns unexpanded; in name_list
    int name_count = 0;
    const char* output = nullptr;  // null: draw on standard output
    std::int64_t width = 0;        // 0 when none was given
    FrameGrid grid;
    bool help = false;
    bool version = false;
    UsageProblem problem = UsageProblem::none;
    OptionProblem option_problem;  // what the line of an unknown long option names
    Buffer name_list;              // owns the array of names
};

// STATUS_OK; STATUS_BAD_OPTION with options->problem telling why; or
// STATUS_NO_MEMORY when the list of names cannot be had. A missing name is
// no problem when help or the version was asked for; the first --help or
// --version ends the reading, an error before it still counts.
Status parse_view_options(int argc, char** argv, ViewOptions* options);
