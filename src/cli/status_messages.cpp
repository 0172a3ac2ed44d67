#include "cli/status_messages.h"

#include <cstdio>
#include <cstring>

#include "cli/grix_options.h"
#include "common/status_texts.h"
#include "common/version.h"
#include "platform/platform.h"

namespace {

// 使用法：\n
constexpr OptionText kUsageHeading = {"\x8Eg\x97p\x96@\x81" "F\n", "Usage:\n"};

constexpr char kLicence[] = "MIT licence, copyright the grix authors; no warranty.\n";

void write_text(ConsoleStream stream, const char* text) {
    console_write(stream, text, std::strlen(text));
}

// grix's messages go to standard output, in the language the common rule
// gives it.
bool output_in_english() { return status_texts_in_english(ConsoleStream::output); }

void write_to_output(void*, const char* bytes, std::size_t count) { console_write(ConsoleStream::output, bytes, count); }

// Standard error is read by a person: the locale's code set, wherever it goes.
void write_to_error(void*, const char* bytes, std::size_t count) {
    console_write_text(ConsoleStream::error, bytes, count);
}

void print_usage_in(bool english) {
    write_usage(english ? MessageLanguage::english : MessageLanguage::japanese, TextSink{nullptr, write_to_output});
}

}  // namespace

void write_usage(MessageLanguage language, const TextSink& sink) {
    write_piece(sink, in_language(kUsageHeading, language));
    // The lead and the operands read the same in both languages.
    write_synopsis(grix_options(), ">grix", "bmpfile [outfile]", language, sink);
    for (const GrixOption& option : grix_options()) write_usage_line(option, language, sink);
}

const char* licence_text() { return kLicence; }

const char* banner_text() {
    static char banner[128];
    if (banner[0] == '\0') {
        std::snprintf(banner, sizeof banner, "grix %s: BMP and PNG pictures to .pgd/.pid/.psp images or C source\n",
                      grix_version());
    }
    return banner;
}

bool status_shows_usage(Status status) {
    return status == STATUS_NO_INPUT || status == STATUS_BAD_OPTION ||
           status == STATUS_TOO_MANY_NAMES || status == STATUS_WILDCARD_WITH_OUTPUT;
}

void print_status(Status status, ConsoleStream stream) {
    if (stream == ConsoleStream::error) {
        const MessageLanguage language = platform_message_language();
        const char* text = language == MessageLanguage::english ? status_text_english(status) : status_text(status);
        if (text == nullptr) return;
        write_to_error(nullptr, text, std::strlen(text));
        if (status_shows_usage(status)) write_usage(language, TextSink{nullptr, write_to_error});
        return;
    }
    const bool english = output_in_english();
    const char* message = english ? status_text_english(status) : status_text(status);
    if (message == nullptr) return;
    write_text(ConsoleStream::output, message);
    if (status_shows_usage(status)) print_usage_in(english);
}

void print_usage() { print_usage_in(output_in_english()); }

void print_version() {
    write_text(ConsoleStream::output, banner_text());
    write_text(ConsoleStream::output, kLicence);
}

void print_banner() { write_text(ConsoleStream::error, banner_text()); }
