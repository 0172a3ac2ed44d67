// grix-view's option table: every option of its command line, in the order
// --help lists them. The parser, the usage line and --help are made from it;
// the completions and the manual page are checked against it.
#pragma once

#include <span>

#include "common/option_table.h"
#include "common/option_usage.h"
#include "view/view_options.h"

using ViewOption = OptionRow<ViewOptions>;

std::span<const ViewOption> view_option_rows();

// "Usage: grix-view [-w width] [-o file] [--option ...] [--] file ..." and
// its line feed.
void write_view_synopsis(MessageLanguage language, const TextSink& sink);

// The line of each option, as --help shows them below the synopsis.
void write_view_option_lines(MessageLanguage language, const TextSink& sink);
