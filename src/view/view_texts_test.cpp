#include "view/view_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/status_texts.h"
#include "view/view_status.h"

namespace {

bool one_ascii_line(const char* text) {
    const std::string s = text;
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return !s.empty() && s.find('\n') == s.size() - 1 && s.find('\r') == std::string::npos;
}

TEST(ViewTexts, EveryStatusItReportsHasBothLanguages) {
    for (Status status = -1; status <= 20; ++status) {
        // 1 and 4 are the words of a missing and of a second name; the run ends with 2.
        const bool reported = status == 1 || status == 2 || status == 4 || (status >= 11 && status <= 18);
        const char* japanese = view_status_text(status, false);
        const char* english = view_status_text(status, true);
        EXPECT_EQ(japanese != nullptr, reported) << status;
        EXPECT_EQ(english != nullptr, reported) << status;
        if (english != nullptr) {
            EXPECT_TRUE(one_ascii_line(english)) << status;
        }
    }
    // grix's words where the meaning is the same in that language.
    EXPECT_STREQ(view_status_text(STATUS_CANNOT_READ, false), status_text(STATUS_CANNOT_READ));
    EXPECT_STREQ(view_status_text(STATUS_CANNOT_READ, true), status_text_english(STATUS_CANNOT_READ));
    EXPECT_STREQ(view_status_text(STATUS_BAD_OPTION, false), status_text(STATUS_BAD_OPTION));
    // grix's English speaks of grix's command line and its conversion.
    EXPECT_STRNE(view_status_text(STATUS_BAD_OPTION, true), status_text_english(STATUS_BAD_OPTION));
    EXPECT_STRNE(view_status_text(STATUS_TOO_MANY_NAMES, true), status_text_english(STATUS_TOO_MANY_NAMES));
    EXPECT_STRNE(view_status_text(STATUS_TOO_LARGE, false), status_text(STATUS_TOO_LARGE));
    // The too-large message names no kind of file: it is said of a PNG too.
    EXPECT_EQ(std::string(view_status_text(STATUS_TOO_LARGE, true)).find("BMP"), std::string::npos);
}

TEST(ViewTexts, EveryLineHasBothLanguages) {
    for (int i = 0; i < static_cast<int>(ViewLine::count); ++i) {
        const auto line = static_cast<ViewLine>(i);
        ASSERT_NE(view_line_text(line, false), nullptr) << i;
        ASSERT_NE(view_line_text(line, true), nullptr) << i;
        EXPECT_TRUE(one_ascii_line(view_line_text(line, true))) << i;
        // An option's line starts with the same option in both.
        const std::string japanese = view_line_text(line, false);
        const std::string english = view_line_text(line, true);
        if (english[0] == '\t') {
            EXPECT_EQ(english.substr(0, 3), japanese.substr(0, 3)) << i;
        }
    }
    // The usage line and --help say that -o writes either kind.
    for (bool english : {false, true}) {
        const std::string usage = view_line_text(ViewLine::usage, english);
        EXPECT_NE(usage.find(".bmp"), std::string::npos);
        EXPECT_NE(usage.find(".png"), std::string::npos);
        EXPECT_NE(usage.find("[--]"), std::string::npos);
        const std::string output = view_line_text(ViewLine::help_output, english);
        EXPECT_NE(output.find("PNG"), std::string::npos);
        EXPECT_NE(output.find("BMP"), std::string::npos);
        EXPECT_NE(output.find(".png"), std::string::npos);
    }
}

}  // namespace
