#include "view/view_options.h"

#include <cstring>

namespace {

// A positive decimal number without sign; the widths a sprite can have fit
// in 32 bits.
bool parse_width(const char* text, std::int64_t* width) {
    std::int64_t v = 0;
    if (*text == '\0') return false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        if (v > INT32_MAX) return false;
    }
    if (v == 0) return false;
    *width = v;
    return true;
}

// The value of an option that takes one: attached, or the next argument.
const char* take_value(const char* attached, int argc, char** argv, int* i) {
    if (attached != nullptr) return attached;
    if (*i + 1 >= argc) return nullptr;
    return argv[++*i];
}

Status fail(ViewOptions* options, UsageProblem problem) {
    options->problem = problem;
    return STATUS_BAD_OPTION;
}

}  // namespace

Status parse_view_options(int argc, char** argv, ViewOptions* options) {
    *options = ViewOptions{nullptr, nullptr, 0, false, false, UsageProblem::none};
    bool names_only = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool is_option = !names_only && arg[0] == '-' && arg[1] != '\0';
        if (!is_option) {
            if (options->input != nullptr) return fail(options, UsageProblem::too_many_names);
            options->input = arg;
            continue;
        }
        char letter = 0;  // the short form of the option
        const char* attached = nullptr;
        if (arg[1] == '-') {
            const char* name = arg + 2;
            const char* equals = std::strchr(name, '=');
            const std::size_t length = equals != nullptr ? static_cast<std::size_t>(equals - name) : std::strlen(name);
            if (equals != nullptr) attached = equals + 1;
            if (length == 0 && equals == nullptr) {
                names_only = true;
                continue;
            }
            if (length == 4 && std::strncmp(name, "help", 4) == 0 && equals == nullptr) letter = 'h';
            if (length == 7 && std::strncmp(name, "version", 7) == 0 && equals == nullptr) letter = 'V';
            if (length == 5 && std::strncmp(name, "width", 5) == 0) letter = 'w';
            if (length == 6 && std::strncmp(name, "output", 6) == 0) letter = 'o';
        } else {
            letter = arg[1];
            if (arg[2] != '\0') attached = arg + 2;
            if ((letter == 'h' && attached != nullptr) || letter == 'V') letter = 0;
        }
        switch (letter) {
            case 'h': options->help = true; break;
            case 'V': options->version = true; break;
            case 'w': {
                const char* value = take_value(attached, argc, argv, &i);
                if (value == nullptr || !parse_width(value, &options->width)) {
                    return fail(options, UsageProblem::bad_width);
                }
                break;
            }
            case 'o': {
                const char* value = take_value(attached, argc, argv, &i);
                if (value == nullptr || value[0] == '\0') return fail(options, UsageProblem::bad_option);
                options->output = value;
                break;
            }
            default: return fail(options, UsageProblem::bad_option);
        }
    }
    if (options->input == nullptr && !options->help && !options->version) {
        return fail(options, UsageProblem::no_input);
    }
    return STATUS_OK;
}
