/*
 * Checks which bytes lead a double-byte character in a code page, and how bytes change on their
 * way to a file. Both tests alter state of the whole process, the code page or standard output,
 * and call platform_init to take it from the system again.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "support/platform_fixture_win32.h"

namespace {

TEST_F(Win32Platform, CodePageDecidesTheLeadBytes) {
    platform_set_code_page(932);
    EXPECT_TRUE(platform_is_lead_byte(0x95));
    EXPECT_TRUE(platform_is_lead_byte(0xE0));
    EXPECT_FALSE(platform_is_lead_byte(0x5C));
    EXPECT_FALSE(platform_is_lead_byte(0xA0));  // half-width katakana stand alone
    // 1252 is a single-byte code page, so 0x95, a lead byte under 932, stands alone.
    platform_set_code_page(1252);
    EXPECT_FALSE(platform_is_lead_byte(0x95));
    platform_set_code_page(0);  // none, not the system's own
    EXPECT_FALSE(platform_is_lead_byte(0x95));

    platform_init();
    EXPECT_EQ(platform_code_page(), GetACP());
}

TEST_F(Win32Platform, ConsoleIsInTextModeButForExactBytes) {
    std::fflush(stdout);
    int saved = _dup(_fileno(stdout));
    ASSERT_GE(saved, 0);
    // Opened in binary mode: the text mode must come from platform_init.
    int capture = _open("console.txt", _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    ASSERT_GE(capture, 0);
    _dup2(capture, _fileno(stdout));
    // Standard output is binary until this call sets text mode; the call also drops the remembered
    // answer to whether it is a console window.
    platform_init();
    const std::string text = "\n\x83t\x83@\n\nend\x95\x5c\n";  // Shift_JIS bytes pass unchanged
    console_write(ConsoleStream::output, text.data(), text.size());
    std::string long_text(70000, '\n');  // more than one piece
    console_write(ConsoleStream::output, long_text.data(), long_text.size());
    // Text mode would turn these 5 bytes into 7: x CR LF y CR CR LF.
    EXPECT_EQ(console_write_exact(ConsoleStream::output, "x\ny\r\n", 5), ConsoleWriteResult::written);  // past the text mode
    _dup2(saved, _fileno(stdout));
    _close(saved);
    _close(capture);
    platform_init();

    std::string expected = "\r\n\x83t\x83@\r\n\r\nend\x95\x5c\r\n";
    for (int i = 0; i < 70000; ++i) expected += "\r\n";
    expected += "x\ny\r\n";
    EXPECT_EQ(read_all("console.txt"), expected);
}

}  // namespace
