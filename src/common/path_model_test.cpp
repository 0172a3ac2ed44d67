#include "common/path_model.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace {

std::string join(const PathParts& parts) {
    char out[NAME_FIELD];
    EXPECT_TRUE(make_path(parts, out));
    return out;
}

TEST(PathModel, SplitsAndJoinsBack) {
    platform_set_code_page(0);
    for (const char* name : {"a.bmp", "pics/a.b.bmp", "C:\\img\\icon.bmp", "C:a.bmp", "sub/", ".bmp", "a."}) {
        EXPECT_EQ(join(split_path(name)), name) << name;
    }
}

TEST(PathModel, LeadByteHidesTrailBackslash) {
    platform_set_code_page(932);
    PathParts parts = split_path("\x95\x5c.bmp");
    EXPECT_STREQ(parts.dir, "");
    EXPECT_STREQ(parts.fname, "\x95\x5c");
    EXPECT_STREQ(parts.ext, ".bmp");
    platform_set_code_page(0);
}

}  // namespace
