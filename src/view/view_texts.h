// grix-view's own words, each as Shift_JIS bytes and in English ASCII, both
// with a line feed. They sit here rather than in common because grix never
// says them; whatever grix-view says as grix does comes from grix's table
// (common/status_texts.h), whose rows the statuses here share.
#pragma once

#include <cstdint>

#include "common/status.h"

// The lines that are not a status's message.
enum class ViewLine : std::uint8_t {
    bad_width,    // what is wrong with -w
    bad_columns,  // what is wrong with --columns
    bad_gap,      // what is wrong with --spacing or --margin
    help_summary, // the first line of --help; the synopsis and the option table's lines follow

    count,  // not a line: the number of them, for the tables' tests
};

// The message of a status grix-view ends with, in its own words or in
// grix's: bad_option, no_match and no_memory to not_one_sheet, and grix's
// no_input, which it gives for a missing name. Null for any other.
const char* view_status_text(Status status, bool english);

const char* view_line_text(ViewLine line, bool english);
