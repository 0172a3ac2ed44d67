#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace {

// A POSIX name may begin with "/"; the short option spellings stay options.
TEST(PosixCommandLine, SlashStartsAnOptionUnlessTheArgumentIsAPath) {
    const struct {
        const char* argument;
        bool option;
    } cases[] = {
        {"/s", true},   {"/1r", true},  {"/?", true},      {"/x", true},         {"/", true},
        {"/a.bmp", false}, {"/home/me/a.bmp", false}, {"/tmp/", false}, {"//", false}, {"/.", false},
        {"/b1", true},  {"-s", false},  {"a/b.bmp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform_slash_starts_option(c.argument), c.option) << c.argument;
}

}  // namespace
