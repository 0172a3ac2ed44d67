/*
 * Copies a name one character at a time, so that a two-byte character moves whole.
 */
#include "platform/os_name_posix.h"

#include <cstring>

#include "platform/console.h"

namespace posix_names {

std::size_t char_length(const char* p) {
    return (platform_is_lead_byte(static_cast<unsigned char>(*p)) && p[1] != '\0') ? 2 : 1;
}

bool to_os_name(const char* name, char out[kField]) {
    std::size_t i = 0;
    while (name[i] != '\0') {
        std::size_t step = char_length(name + i);
        // Keeps a byte for the zero: 259 bytes fit, a 260th returns false and leaves out
        // unterminated.
        if (i + step >= kField) return false;
        if (step == 1 && name[i] == '\\') {
            out[i] = '/';
        } else {
            std::memcpy(out + i, name + i, step);
        }
        i += step;
    }
    out[i] = '\0';
    return true;
}

}  // namespace posix_names
