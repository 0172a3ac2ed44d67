/*
 * Puts grix-view's words on the console. The printing functions ask for the language of the stream
 * they write to, look the words up by it and send them there. Fixed texts go through write_text,
 * while the synopsis and the option lines arrive in pieces through a TextSink.
 */
#include "view/view_messages.h"

#include <cstring>

#include "common/status_texts.h"
#include "common/unknown_option_line.h"
#include "common/version.h"
#include "platform/platform.h"
#include "view/view_option_table.h"
#include "view/view_texts.h"

namespace {

// A null text writes nothing, so the result of a lookup can be passed on unchecked.
void write_text(ConsoleStream stream, const char* text) {
    if (text != nullptr) console_write(stream, text, std::strlen(text));
}

// The function itself names the stream, so the TextSink's context stays null.
void write_to_error(void*, const char* bytes, std::size_t count) { console_write(ConsoleStream::error, bytes, count); }

void write_to_output(void*, const char* bytes, std::size_t count) {
    console_write(ConsoleStream::output, bytes, count);
}

bool error_in_english() { return status_texts_in_english(ConsoleStream::error); }

// The text lookups take a bool, the option table's writers a MessageLanguage; both must come from
// one choice, or a message would mix languages.
MessageLanguage language_of(bool english) { return english ? MessageLanguage::english : MessageLanguage::japanese; }

}  // namespace

void print_view_status(Status status) {
    write_text(ConsoleStream::error, view_status_text(status, error_in_english()));
}

void print_usage_problem(const ViewOptions& options, char* const* argv) {
    const bool english = error_in_english();
    // Called whatever the problem is: option_problem says whether there is an unknown option to
    // name.
    print_unknown_option("grix-view", options.option_problem, argv);
    switch (options.problem) {
        case UsageProblem::no_input: write_text(ConsoleStream::error, view_status_text(STATUS_NO_INPUT, english)); break;
        case UsageProblem::bad_width: write_text(ConsoleStream::error, view_line_text(ViewLine::bad_width, english)); break;
        case UsageProblem::bad_columns:
            write_text(ConsoleStream::error, view_line_text(ViewLine::bad_columns, english));
            break;
        case UsageProblem::bad_gap: write_text(ConsoleStream::error, view_line_text(ViewLine::bad_gap, english)); break;
        case UsageProblem::bad_option:
        case UsageProblem::none: write_text(ConsoleStream::error, view_status_text(STATUS_BAD_OPTION, english)); break;
    }
    write_view_synopsis(language_of(english), TextSink{nullptr, write_to_error});
}

void print_view_help() {
    // Standard output is asked about, not standard error: one may be redirected while the other is
    // a terminal.
    const bool english = status_texts_in_english(ConsoleStream::output);
    write_text(ConsoleStream::output, view_line_text(ViewLine::help_summary, english));
    write_view_synopsis(language_of(english), TextSink{nullptr, write_to_output});
    write_view_option_lines(language_of(english), TextSink{nullptr, write_to_output});
}

void print_view_version() {
    write_text(ConsoleStream::output, "grix-view ");
    write_text(ConsoleStream::output, grix_version());
    write_text(ConsoleStream::output, "\n");
}
