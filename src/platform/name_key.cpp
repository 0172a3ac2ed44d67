// Both rules on every platform: the tests of a run's plan try each of them
// wherever they run.
#include <cstring>

#include "platform/console.h"
#include "platform/file_system.h"

bool name_key(NameRule rule, const char* path, char key[NAME_KEY_BYTES]) {
    std::size_t i = 0;
    while (path[i] != '\0') {
        const auto c = static_cast<unsigned char>(path[i]);
        const std::size_t step = platform_is_lead_byte(c) && path[i + 1] != '\0' ? 2 : 1;
        if (i + step >= NAME_KEY_BYTES) return false;
        if (step == 2) {
            // The second byte may be "\\" or a small letter: it stays.
            std::memcpy(key + i, path + i, 2);
        } else if (rule == NameRule::exact) {
            key[i] = c == '\\' ? '/' : static_cast<char>(c);
        } else {
            key[i] = c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
        }
        i += step;
    }
    key[i] = '\0';
    return true;
}
