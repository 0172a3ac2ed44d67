/*
 * Turns a name into printable pieces without building a string. Runs of ordinary bytes go to the
 * callback straight from the name, control bytes as short escapes, in order, so the pieces joined
 * are the whole text.
 */
#include "common/name_text.h"

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

void show_name(const char* name, std::size_t count, NamePiece piece, void* context) {
    static const char kDigits[] = "0123456789abcdef";
    std::size_t plain = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!is_control(c)) continue;
        if (i > plain) piece(context, name + plain, i - plain);
        // 0x1B becomes \x1b.
        char escape[4] = {'\\', 'x', kDigits[c >> 4], kDigits[c & 0x0F]};
        std::size_t length = 4;
        if (c == '\t' || c == '\n' || c == '\r') {
            escape[1] = c == '\t' ? 't' : c == '\n' ? 'n' : 'r';
            length = 2;
        }
        piece(context, escape, length);
        plain = i + 1;
    }
    if (count > plain) piece(context, name + plain, count - plain);
}
