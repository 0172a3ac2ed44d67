/*
 * Builds the number digit by digit and writes *value only once the whole text has passed.
 */
#include "common/decimal_value.h"

#include <cstring>

bool decimal_value(const char* text, const char* end, std::uint64_t most, std::uint64_t* value) {
    if (text == end) return false;
    std::uint64_t v = 0;
    for (const char* p = text; p != end; ++p) {
        if (*p < '0' || *p > '9') return false;
        const unsigned digit = static_cast<unsigned>(*p - '0');
        // The first test keeps most - digit from wrapping. With most 255, "256" stops at its 6, as
        // 25 > 249 / 10 = 24.
        if (digit > most || v > (most - digit) / 10) return false;
        v = v * 10 + digit;
    }
    *value = v;
    return true;
}

bool decimal_value(const char* text, std::uint64_t most, std::uint64_t* value) {
    return text != nullptr && decimal_value(text, text + std::strlen(text), most, value);
}
