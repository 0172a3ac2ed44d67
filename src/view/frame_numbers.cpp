#include "view/frame_numbers.h"

#include <cstring>

#include "common/path_model.h"
#include "common/sheet_layout.h"

namespace {

// The most digits a number below LIMITS.sheet_cells has.
constexpr std::size_t kMostDigits = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The extension's dot, or the end: the last "." of the last component.
// Neither "." nor "/" nor a digit is ever the second byte of a double-byte
// character; "_" may be, so the scan goes forward a character at a time.
struct NameParts {
    const char* dot;         // the extension's dot, or the terminator
    const char* underscore;  // the "_" before the digits, or null
};

NameParts parts_of(const char* path) {
    const char* base = path;
    const char* dot = nullptr;
    for (const char* p = path; *p != '\0';) {
        if (*p == '/' || *p == '\\') {
            base = p + 1;
            dot = nullptr;
        } else if (*p == '.') {
            dot = p;
        }
        p += is_lead_byte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
    }
    if (dot == nullptr) dot = path + std::strlen(path);
    const char* digits = dot;
    while (digits > base && is_digit(digits[-1])) --digits;
    // The character before the digits must be a "_" of its own, not the
    // second byte of one.
    const char* before = nullptr;
    for (const char* p = base; p < digits;) {
        before = p;
        p += is_lead_byte(static_cast<unsigned char>(*p)) && p + 1 < digits ? 2 : 1;
    }
    const bool underscore = before != nullptr && before + 1 == digits && *before == '_';
    return NameParts{dot, underscore ? before : nullptr};
}

}  // namespace

bool frame_number_of(const char* path, std::size_t* stem_length, std::uint32_t* number) {
    const NameParts parts = parts_of(path);
    if (parts.underscore == nullptr) return false;
    const char* digits = parts.underscore + 1;
    const auto count = static_cast<std::size_t>(parts.dot - digits);
    if (count < 2 || count > kMostDigits) return false;
    std::uint32_t value = 0;
    for (const char* p = digits; p < parts.dot; ++p) value = value * 10 + static_cast<std::uint32_t>(*p - '0');
    if (value >= LIMITS.sheet_cells) return false;
    *stem_length = static_cast<std::size_t>(parts.underscore - path);
    *number = value;
    return true;
}

FilePlacement place_files(const FileList& list) {
    const FilePlacement in_order{false, static_cast<std::int64_t>(list.count)};
    if (list.count < 2) return in_order;
    const char* first = first_file(list);
    std::size_t first_stem = 0;
    std::uint32_t largest = 0;
    unsigned char seen[LIMITS.sheet_cells / 8] = {};
    for (const char* path = first; path != nullptr; path = next_file(list, path)) {
        std::size_t stem = 0;
        std::uint32_t number = 0;
        if (!frame_number_of(path, &stem, &number)) return in_order;
        if (path == first) first_stem = stem;
        // The same stem and the same extension, byte for byte.
        const char* tail = path + stem + 1;
        while (is_digit(*tail)) ++tail;
        const char* first_tail = first + first_stem + 1;
        while (is_digit(*first_tail)) ++first_tail;
        if (stem != first_stem || std::memcmp(path, first, stem) != 0 || std::strcmp(tail, first_tail) != 0) {
            return in_order;
        }
        const unsigned bit = 1u << (number % 8);
        if ((seen[number / 8] & bit) != 0) return in_order;
        seen[number / 8] = static_cast<unsigned char>(seen[number / 8] | bit);
        if (number > largest) largest = number;
    }
    return FilePlacement{true, std::int64_t{largest} + 1};
}

std::int64_t file_cell(const FilePlacement& placement, const char* path, std::int64_t index) {
    std::size_t stem = 0;
    std::uint32_t number = 0;
    if (placement.by_number && frame_number_of(path, &stem, &number)) return number;
    return index;
}
