#include "cli/options_parser.h"

#include <cstring>

#include "platform/platform.h"

namespace {

// An argument is handled in this many bytes: 255 and the terminator.
constexpr std::size_t kArgumentField = 256;

bool is_option_argument(const char* argument) {
    return argument[0] == '-' || (argument[0] == '/' && platform_slash_starts_option(argument));
}

bool has_wildcard(const char* name) {
    // "*" and "?" are never the second byte of a Shift_JIS character.
    return std::strpbrk(name, "*?") != nullptr;
}

char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Applies one option letter; false for a letter outside the table.
bool apply_letter(char letter, ConvertOptions* options) {
    switch (letter) {
        case '1': options->mode = Mode::pgd_1bit; return true;
        case '2': options->mode = Mode::pgd_2bit; return true;
        case 'm': options->mode = Mode::pgd_2bit_mask; return true;
        case 'i': options->mode = Mode::pid_icon; return true;
        case 's': options->mode = Mode::psp_sprite; return true;
        case 'n': options->palette_order = PaletteOrder::normal; return true;
        case 'r': options->palette_order = PaletteOrder::reversed; return true;
        case 'b': options->output_form = OutputForm::binary; return true;
        case 'd': options->output_form = OutputForm::source_decimal; return true;
        case 'h': options->output_form = OutputForm::source_hexadecimal; return true;
        case 'k': options->keep_going = true; return true;
        case 'q': options->quiet = true; return true;
        case 'c': options->by_colour = true; return true;
        default: return false;
    }
}

// Every letter is applied, also those behind a bad one.
Status apply_option_argument(const char* argument, ConvertOptions* options) {
    if (std::strlen(argument) < 2) return STATUS_OK;  // a lone "/" or "-"
    Status status = STATUS_OK;
    for (const char* p = argument + 1; *p != '\0'; ++p) {
        if (!apply_letter(to_lower(*p), options)) status = STATUS_BAD_OPTION;
    }
    return status;
}

}  // namespace

void set_default_options(ConvertOptions* options) {
    *options = ConvertOptions{};
    options->mode = Mode::pgd_2bit_mask;
    options->palette_order = PaletteOrder::normal;
    options->output_form = OutputForm::binary;
}

Status parse_options(int argc, char** argv, ConvertOptions* options, Request* request) {
    Status status = STATUS_OK;
    *request = Request::convert;
    bool options_ended = false;
    char input_name[NAME_FIELD] = {};
    char output_name[NAME_FIELD] = {};
    for (int i = 1; i < argc && status == STATUS_OK && *request == Request::convert; ++i) {
        // An argument that does not fit is refused rather than cut.
        std::size_t length = std::strlen(argv[i]);
        if (length >= kArgumentField) {
            status = STATUS_BAD_OPTION;
            break;
        }
        char argument[kArgumentField];
        std::memcpy(argument, argv[i], length + 1);

        // Only these exact spellings are words; any other "--..." is read
        // letter by letter as always, and its "-" is a bad letter.
        if (!options_ended && std::strcmp(argument, "--") == 0) {
            options_ended = true;
        } else if (!options_ended && std::strcmp(argument, "--help") == 0) {
            *request = Request::help;
        } else if (!options_ended && std::strcmp(argument, "--version") == 0) {
            *request = Request::version;
        } else if (!options_ended && is_option_argument(argument)) {
            status = apply_option_argument(argument, options);
        } else if (input_name[0] == '\0') {
            std::memcpy(input_name, argument, length + 1);
        } else {
            if (output_name[0] != '\0') {
                status = STATUS_TOO_MANY_NAMES;
            } else if (has_wildcard(input_name)) {
                status = STATUS_WILDCARD_WITH_OUTPUT;
            }
            std::memcpy(output_name, argument, length + 1);
        }
    }
    if (input_name[0] == '\0' && status == STATUS_OK && *request == Request::convert) status = STATUS_NO_INPUT;
    std::memcpy(options->input_name, input_name, sizeof input_name);
    std::memcpy(options->output_name, output_name, sizeof output_name);
    return status;
}
