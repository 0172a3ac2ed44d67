#include "cli/status_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/status.h"
#include "common/status_texts.h"
#include "common/version.h"

namespace {

TEST(StatusMessages, OnlyAssignedCodesHaveAMessage) {
    for (Status status = -1; status <= 16; ++status) {
        const bool assigned = status >= 1 && status <= 15 && status != 3;
        EXPECT_EQ(status_text(status) != nullptr, assigned) << status;
        const bool usage = status == 1 || status == 2 || status == 4 || status == 5;
        EXPECT_EQ(status_shows_usage(status), usage) << status;
    }
    EXPECT_EQ(usage_line(-1), nullptr);
    EXPECT_EQ(usage_line(USAGE_LINE_COUNT), nullptr);
}

TEST(StatusMessages, TheCharactersThatAreEasyToGetWrong) {
    // The full-width colon, digits and tilde, as the device's font expects them.
    EXPECT_EQ(std::string(usage_line(0)), "\x8E\x67\x97\x70\x96\x40\x81\x46\n");
    EXPECT_NE(std::strstr(usage_line(7), "\x82\x4F\x81\x60\x82\x52"), nullptr);
    EXPECT_STREQ(usage_line(1), ">grix [/b1|2|m|i|p][/pw|b][/ob|t] bmpfile\n");
}

TEST(StatusMessages, BannerIsOneAsciiLineWithNameAndVersion) {
    const std::string banner = banner_text();
    // The version is the project() line's, handed to this file alone.
    EXPECT_STREQ(grix_version(), GRIX_PROJECT_VERSION);
    EXPECT_EQ(banner.rfind(std::string("grix ") + GRIX_PROJECT_VERSION + ": ", 0), 0u) << banner;
    EXPECT_EQ(banner.find('\n'), banner.size() - 1);
    for (char c : banner) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

}  // namespace
