#include "view/view_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/status_texts.h"
#include "view/view_option_table.h"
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
    for (int code = -1; code <= 20; ++code) {
        const Status status = status_of_exit(code);
        // no_input is the words of a missing name; the run ends with bad_option.
        const bool reported = status == Status::no_input || status == Status::bad_option || status == Status::no_match ||
                              (status >= Status::no_memory && status <= Status::not_one_sheet);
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
    }
}

// --help says that -o writes either kind, in both languages.
TEST(ViewTexts, HelpSaysWhatOWrites) {
    for (MessageLanguage language : {MessageLanguage::japanese, MessageLanguage::english}) {
        std::string help;
        write_view_option_lines(language, TextSink{&help, [](void* context, const char* bytes, std::size_t count) {
                                                       static_cast<std::string*>(context)->append(bytes, count);
                                                   }});
        const std::size_t output = help.find("\t-o ");
        ASSERT_NE(output, std::string::npos);
        const std::string line = help.substr(output, help.find('\n', output) - output);
        EXPECT_NE(line.find("PNG"), std::string::npos) << line;
        EXPECT_NE(line.find("BMP"), std::string::npos) << line;
        EXPECT_NE(line.find(".png"), std::string::npos) << line;
    }
}

}  // namespace
