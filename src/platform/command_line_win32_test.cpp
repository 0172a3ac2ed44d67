#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace {

// On Windows "/" always starts an option, whatever follows it.
TEST(Win32CommandLine, SlashAlwaysStartsAnOption) {
    for (const char* argument : {"/s", "/1r", "/?", "/", "/a.bmp", "/home/me/a.bmp", "//"}) {
        EXPECT_TRUE(platform_slash_starts_option(argument)) << argument;
    }
    EXPECT_FALSE(platform_slash_starts_option("-s"));
    EXPECT_FALSE(platform_slash_starts_option("a/b.bmp"));
}

}  // namespace
