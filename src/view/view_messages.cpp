#include "view/view_messages.h"

#include <cstring>

#include "common/status_texts.h"
#include "common/version.h"
#include "platform/platform.h"
#include "view/view_texts.h"

namespace {

constexpr ViewLine kHelp[] = {ViewLine::help_summary, ViewLine::usage,        ViewLine::help_width,
                              ViewLine::help_output,  ViewLine::help_help,    ViewLine::help_version,
                              ViewLine::help_names};

void write_text(ConsoleStream stream, const char* text) {
    if (text != nullptr) console_write(stream, text, std::strlen(text));
}

bool error_in_english() { return status_texts_in_english(ConsoleStream::error); }

}  // namespace

void print_view_status(Status status) {
    write_text(ConsoleStream::error, view_status_text(status, error_in_english()));
}

void print_usage_problem(UsageProblem problem) {
    const bool english = error_in_english();
    switch (problem) {
        case UsageProblem::no_input: write_text(ConsoleStream::error, view_status_text(STATUS_NO_INPUT, english)); break;
        case UsageProblem::too_many_names:
            write_text(ConsoleStream::error, view_status_text(STATUS_TOO_MANY_NAMES, english));
            break;
        case UsageProblem::bad_width: write_text(ConsoleStream::error, view_line_text(ViewLine::bad_width, english)); break;
        case UsageProblem::bad_option:
        case UsageProblem::none: write_text(ConsoleStream::error, view_status_text(STATUS_BAD_OPTION, english)); break;
    }
    write_text(ConsoleStream::error, view_line_text(ViewLine::usage, english));
}

void print_view_help() {
    const bool english = status_texts_in_english(ConsoleStream::output);
    for (ViewLine line : kHelp) write_text(ConsoleStream::output, view_line_text(line, english));
}

void print_view_version() {
    write_text(ConsoleStream::output, "grix-view ");
    write_text(ConsoleStream::output, grix_version());
    write_text(ConsoleStream::output, "\n");
}
