#include "cli/status_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/status.h"
#include "common/status_texts.h"
#include "common/version.h"
#include "support/usage_text.h"

namespace {

TEST(StatusMessages, OnlyAssignedCodesHaveAMessage) {
    for (int code = -1; code <= 16; ++code) {
        const Status status = status_of_exit(code);
        const bool assigned = status >= Status::no_input && status <= Status::too_large && code != 3;
        EXPECT_EQ(status_text(status) != nullptr, assigned) << status;
        const bool usage = status == Status::no_input || status == Status::bad_option ||
                           status == Status::too_many_names || status == Status::wildcard_with_output;
        EXPECT_EQ(status_shows_usage(status), usage) << status;
    }
}

// Each English text is one ASCII line, beside a Japanese one, and says the
// same option or status: the option letter and the digits of the rule.
TEST(StatusMessages, EnglishTextsAreOneAsciiLineEach) {
    auto one_ascii_line = [](const char* text) {
        const std::string s = text;
        for (char c : s) {
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        }
        return !s.empty() && s.find('\n') == s.size() - 1 && s.find('\r') == std::string::npos;
    };
    for (int code = 0; code <= 16; ++code) {
        const Status status = status_of_exit(code);
        EXPECT_EQ(status_text_english(status) != nullptr, status_text(status) != nullptr) << status;
        if (status_text_english(status) != nullptr) {
            EXPECT_TRUE(one_ascii_line(status_text_english(status))) << status;
        }
    }
    for (int code = 0; code <= 16; ++code) {
        const Status status = status_of_exit(code);
        for (Mode mode : {Mode::pgd_1bit, Mode::psp_sprite}) {
            for (bool by_colour : {false, true}) {
                ConvertOptions run{};
                run.mode = mode;
                run.by_colour = by_colour;
                run.sheet.cell_width = by_colour ? 8 : 0;
                const char* text = status_text_english(status, &run);
                EXPECT_EQ(text != nullptr, status_text(status) != nullptr) << status;
                if (text != nullptr) {
                    EXPECT_TRUE(one_ascii_line(text)) << status;
                }
            }
        }
    }
    EXPECT_NE(std::strstr(status_text_english(STATUS_BAD_WIDTH_1BIT), "8 pixels"), nullptr);
    EXPECT_NE(std::strstr(status_text_english(STATUS_NOT_ICON_SIZE), "32 x 32"), nullptr);
    const std::vector<std::string> english = usage_lines(MessageLanguage::english);
    const std::vector<std::string> japanese = usage_lines(MessageLanguage::japanese);
    ASSERT_EQ(english.size(), japanese.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_TRUE(one_ascii_line(english[i].c_str())) << i;
        // An option's line starts with its spelling in both languages.
        if (japanese[i][0] == '\t') {
            EXPECT_EQ(english[i].substr(0, english[i].find(" : ")), japanese[i].substr(0, japanese[i].find(" : ")))
                << i;
        }
    }
    EXPECT_EQ(japanese[1], english[1]);
    EXPECT_TRUE(one_ascii_line(licence_text()));
    EXPECT_TRUE(one_ascii_line(licence_text(MessageLanguage::english)));
}

// One status follows several rules: the English says the one of the run,
// never a rule that does not hold for it.
TEST(StatusMessages, EnglishTextsAreTrueForTheRun) {
    struct Case {
        Status status;
        Mode mode;
        bool by_colour;
        const char* says;
        const char* never;
        std::uint32_t cell_width = 0;  // a sheet's cells
    };
    const Case cases[] = {
        {STATUS_BAD_WIDTH_2BIT, Mode::pgd_2bit, false, "2-bit .pgd: the width must be a multiple of 4 pixels", "8"},
        {STATUS_BAD_WIDTH_2BIT, Mode::pgd_2bit_mask, true, "multiple of 4 pixels", "sprite"},
        {STATUS_BAD_WIDTH_2BIT, Mode::psp_sprite, false, "sprite: the width must be a multiple of 8 pixels", "4"},
        {STATUS_BAD_DEPTH, Mode::pgd_2bit_mask, false, "palette PNGs", "luminance"},
        {STATUS_BAD_DEPTH, Mode::psp_sprite, true, "by its colours: more than four colours", "palette"},
        {STATUS_BAD_OPTION, Mode::pgd_2bit_mask, false, "cannot take here", "unknown option, or"},
        // A sheet's dimension statuses speak of its cells, not of the picture's width.
        {STATUS_BAD_WIDTH_2BIT, Mode::psp_sprite, false, "whole grid", "the width must be", 16},
        {STATUS_BAD_WIDTH_1BIT, Mode::pgd_1bit, false, "cells", "the width must be", 16},
        {STATUS_NOT_ICON_SIZE, Mode::pid_icon, false, "cells", "Not an icon", 32},
    };
    for (const Case& c : cases) {
        ConvertOptions run{};
        run.mode = c.mode;
        run.by_colour = c.by_colour;
        run.sheet.cell_width = c.cell_width;
        const std::string text = status_text_english(c.status, &run);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.find(c.never), std::string::npos) << text;
    }
}

TEST(StatusMessages, TheCharactersThatAreEasyToGetWrong) {
    // The full-width colon, digits and tilde, as the device's font expects them.
    const std::vector<std::string> lines = usage_lines(MessageLanguage::japanese);
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(lines[0], "\x8E\x67\x97\x70\x96\x40\x81\x46\n");
    EXPECT_NE(lines[7].find("\x82\x4F\x81\x60\x82\x52"), std::string::npos);
    // Made from the table, the synopsis holds every option but --help and
    // --version, which are a command line of their own.
    EXPECT_EQ(lines[1], ">grix [-1|2|m|i|s] [-n|r] [-c] [-b|d|h] [-k] [-q] [--option ...] [--] bmpfile [outfile]\n");
    // The C-source lines replace the old -t line, which named no real option.
    for (const std::string& line : lines) EXPECT_EQ(line.find("-t "), std::string::npos) << line;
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
