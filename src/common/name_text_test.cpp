/*
 * Checks the shown form of names, first by examples and then for each single byte from 1 to 255.
 * The pieces are joined before they are compared, so the tests do not depend on how show_name
 * divides them.
 */
#include "common/name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lambda captures nothing, as a plain function pointer requires; the string travels as the
// context instead.
std::string shown(const std::string& name) {
    std::string out;
    show_name(name.data(), name.size(),
              [](void* context, const char* bytes, std::size_t count) { static_cast<std::string*>(context)->append(bytes, count); },
              &out);
    return out;
}

TEST(ShowName, ControlBytesBecomeEscapesAndNothingElseChanges) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"a.bmp", "a.bmp"},
        {"", ""},
        {"two\nlines.bmp", "two\\nlines.bmp"},
        {"\r\t\n", "\\r\\t\\n"},
        {"\x1B[31mred.bmp", "\\x1b[31mred.bmp"},
        {std::string("\x01\x1F\x7F", 3), "\\x01\\x1f\\x7f"},
        // Shift_JIS and UTF-8 keep every byte; a backslash is no escape.
        {"\x95\x5C\x8E\xA6.bmp", "\x95\x5C\x8E\xA6.bmp"},
        {"\xE8\xA1\xA8.png", "\xE8\xA1\xA8.png"},
        {"pics\\a b.bmp", "pics\\a b.bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.name), c.shown) << c.name;
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const bool control = byte < 0x20 || byte == 0x7F;
        const std::string out = shown(one);
        if (!control) {
            EXPECT_EQ(out, one) << byte;
            continue;
        }
        EXPECT_NE(out, one) << byte;
        // Whatever the escape looks like, it must not itself contain a control byte.
        for (char c : out) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << byte;
    }
}

}  // namespace
