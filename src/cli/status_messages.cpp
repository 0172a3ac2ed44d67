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

constexpr OptionText kLicence = {
    // MITライセンス。著作権はgrixの作者にあります。保証はありません。\n
    "MIT\x83\x89\x83" "C\x83Z\x83\x93\x83X\x81" "B\x92\x98\x8D\xEC\x8C\xA0\x82\xCDgrix\x82\xCC\x8D\xEC\x8E\xD2\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81" "B\x95\xDB\x8F\xD8\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
    "MIT licence, copyright the grix authors; no warranty.\n"};

// What grix does, behind its name and version on the banner line.
constexpr OptionText kBannerWords = {
    // BMP・PNG・GIF・Aseprite画像を.pgd/.pid/.psp画像またはCソースに変換
    "BMP\x81" "EPNG\x81" "EGIF\x81" "EAseprite\x89\xE6\x91\x9C\x82\xF0.pgd/.pid/.psp\x89\xE6\x91\x9C\x82\xDC\x82\xBD\x82\xCD" "C\x83\x5C\x81[\x83X\x82\xC9\x95\xCF\x8A\xB7",
    "BMP, PNG, GIF and Aseprite pictures to .pgd/.pid/.psp images or C source"};

void write_text(ConsoleStream stream, const char* text) {
    console_write(stream, text, std::strlen(text));
}

// The status messages and the usage block after a command-line error are
// the converter's historic output, in the language the common rule gives
// standard output: its exact Shift_JIS bytes where the stream keeps them.
bool output_in_english() { return status_texts_in_english(ConsoleStream::output); }

void write_to_output(void*, const char* bytes, std::size_t count) { console_write(ConsoleStream::output, bytes, count); }

// --help and --version are ours: in the locale's language and code set
// wherever they go (`grix --help | less`).
void write_ours_to_output(void*, const char* bytes, std::size_t count) {
    console_write_text(ConsoleStream::output, bytes, count);
}

// Standard error is read by a person: the locale's code set, wherever it goes.
void write_to_error(void*, const char* bytes, std::size_t count) {
    console_write_text(ConsoleStream::error, bytes, count);
}

void write_ours(ConsoleStream stream, const char* text) { console_write_text(stream, text, std::strlen(text)); }

}  // namespace

void write_usage(MessageLanguage language, const TextSink& sink) {
    write_piece(sink, in_language(kUsageHeading, language));
    // The lead and the operands read the same in both languages.
    write_synopsis(grix_options(), ">grix", "bmpfile [outfile]", language, sink);
    for (const GrixOption& option : grix_options()) write_usage_line(option, language, sink);
}

const char* licence_text(MessageLanguage language) { return in_language(kLicence, language); }

const char* banner_text(MessageLanguage language) {
    static char banners[2][160];
    char* banner = banners[language == MessageLanguage::japanese ? 1 : 0];
    if (banner[0] == '\0') {
        std::snprintf(banner, sizeof banners[0], "grix %s: %s\n", grix_version(), in_language(kBannerWords, language));
    }
    return banner;
}

bool status_shows_usage(Status status) {
    return status == STATUS_NO_INPUT || status == STATUS_BAD_OPTION ||
           status == STATUS_TOO_MANY_NAMES || status == STATUS_WILDCARD_WITH_OUTPUT;
}

void print_status(Status status, const ConvertOptions& options, ConsoleStream stream) {
    if (stream == ConsoleStream::error) {
        const MessageLanguage language = platform_message_language();
        const char* text = status_text_on(ConsoleStream::error, language, status, &options);
        if (text == nullptr) return;
        write_to_error(nullptr, text, std::strlen(text));
        if (status_shows_usage(status)) write_usage(language, TextSink{nullptr, write_to_error});
        return;
    }
    const bool english = output_in_english();
    const char* message = status_text_on(ConsoleStream::output,
                                         english ? MessageLanguage::english : MessageLanguage::japanese, status, &options);
    if (message == nullptr) return;
    write_text(ConsoleStream::output, message);
    if (status_shows_usage(status)) {
        write_usage(english ? MessageLanguage::english : MessageLanguage::japanese, TextSink{nullptr, write_to_output});
    }
}

void print_usage() { write_usage(platform_message_language(), TextSink{nullptr, write_ours_to_output}); }

void print_version() {
    write_ours(ConsoleStream::output, banner_text(platform_message_language()));
    write_ours(ConsoleStream::output, licence_text(platform_message_language()));
}

void print_banner() { write_ours(ConsoleStream::error, banner_text(platform_message_language())); }
