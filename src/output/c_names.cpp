#include "output/c_names.h"

#include <cstddef>
#include <cstring>

#include "common/path_model.h"
#include "platform/platform.h"

namespace {

bool is_identifier_byte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The header is for C and C++ alike, and a reader may compile with any
// standard since C99, so the words of all of them count.
constexpr const char* kReservedWords[] = {
    // C
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
    "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "_Bool",
    "_Complex", "_Imaginary", "_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn", "_Static_assert",
    "_Thread_local", "alignas", "alignof", "bool", "constexpr", "false", "nullptr", "static_assert",
    "thread_local", "true", "typeof", "typeof_unqual", "_BitInt", "_Decimal32", "_Decimal64", "_Decimal128",
    // C++ besides
    "and", "and_eq", "asm", "bitand", "bitor", "catch", "char8_t", "char16_t", "char32_t", "class", "co_await",
    "co_return", "co_yield", "compl", "concept", "const_cast", "consteval", "constinit", "decltype", "delete",
    "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "operator", "or", "or_eq", "private", "protected", "public", "reinterpret_cast", "requires", "static_cast",
    "template", "this", "throw", "try", "typeid", "typename", "using", "virtual", "wchar_t", "xor", "xor_eq",
    // The C library's macros that a game's first includes define, and the
    // program's own function: an array of that name cannot be declared
    // beside them.
    "stdin", "stdout", "stderr", "errno", "assert", "NULL", "EOF", "offsetof", "main",
};

}  // namespace

bool is_reserved_word(const char* name) {
    for (const char* word : kReservedWords) {
        if (std::strcmp(name, word) == 0) return true;
    }
    return false;
}

bool is_array_name(const char* name) {
    const auto first = static_cast<unsigned char>(name[0]);
    if (first == '\0' || is_digit(first)) return false;
    for (const char* p = name; *p != '\0'; ++p) {
        if (!is_identifier_byte(static_cast<unsigned char>(*p))) return false;
    }
    return !is_reserved_word(name);
}

void array_name_of(const char* fname, char name[ARRAY_NAME_FIELD]) {
    // The body, without a prefix: at most as long as the file name.
    char body[ARRAY_NAME_FIELD];
    std::size_t at = 0;
    bool after_underscore = true;  // so that those in front are dropped
    for (std::size_t i = 0; fname[i] != '\0' && at + 2 < sizeof body; ++i) {
        const auto c = static_cast<unsigned char>(fname[i]);
        if (platform_is_lead_byte(c) && fname[i + 1] != '\0') {
            // A trail byte may be "\\", "@" or "_": it is part of the character.
            body[at++] = fname[i++];
            body[at++] = fname[i];
            after_underscore = false;
            continue;
        }
        const bool kept = c >= 0x80 || (is_identifier_byte(c) && c != '_');
        if (!kept) {
            if (!after_underscore) body[at++] = '_';
            after_underscore = true;
            continue;
        }
        body[at++] = static_cast<char>(c);
        after_underscore = false;
    }
    body[at] = '\0';

    std::size_t length = 0;
    if (body[0] == '\0' || is_digit(static_cast<unsigned char>(body[0]))) {
        std::memcpy(name, "img", 3);
        length = 3;
        if (body[0] != '\0') name[length++] = '_';
    }
    std::memcpy(name + length, body, at + 1);
    length += at;
    if (is_reserved_word(name)) {
        name[length++] = '_';
        name[length] = '\0';
    }
}

void macro_prefix_of(const char* array_name, char prefix[ARRAY_NAME_FIELD]) {
    std::size_t at = 0;
    std::size_t kept = 0;  // the length without the "_" at the end
    for (std::size_t i = 0; array_name[i] != '\0' && at + 2 < static_cast<std::size_t>(ARRAY_NAME_FIELD); ++i) {
        const auto c = static_cast<unsigned char>(array_name[i]);
        if (platform_is_lead_byte(c) && array_name[i + 1] != '\0') {
            // The trail byte of a character may be a small letter: it stays.
            prefix[at++] = array_name[i++];
            prefix[at++] = array_name[i];
            kept = at;
            continue;
        }
        prefix[at++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
        if (c != '_') kept = at;
    }
    if (kept == 0 && at > 0) kept = 1;
    prefix[kept] = '\0';
}

void companion_name_of(const char* array_name, const char* word, char name[ARRAY_NAME_FIELD]) {
    std::size_t length = std::strlen(array_name);
    const std::size_t room = static_cast<std::size_t>(ARRAY_NAME_FIELD) - 1;
    if (length > room) length = room;
    std::memcpy(name, array_name, length);
    if (length > 0 && name[length - 1] != '_' && length < room) name[length++] = '_';
    for (const char* p = word; *p != '\0' && length < room; ++p) name[length++] = *p;
    name[length] = '\0';
}

void output_array_name(const char* output_path, const ConvertOptions& options, char name[ARRAY_NAME_FIELD]) {
    if (options.array_name[0] != '\0') {
        // The option's value was checked to fit and to be an identifier.
        std::memcpy(name, options.array_name, std::strlen(options.array_name) + 1);
        return;
    }
    array_name_of(split_path(output_path).fname, name);
}
