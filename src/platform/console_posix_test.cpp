#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "support/platform_fixture_posix.h"
#include "support/saved_env_posix.h"

namespace {

// Standard output swapped for another descriptor while a test writes to it.
class StdoutSwap {
public:
    explicit StdoutSwap(int fd) : saved_(dup(STDOUT_FILENO)) {
        // Text still buffered in stdio goes to the old target here; after dup2 it would land in
        // the test's capture.
        std::fflush(stdout);
        dup2(fd, STDOUT_FILENO);
        platform_init();  // which asks anew what the stream is
    }
    ~StdoutSwap() {
        dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        platform_init();
    }
    // A copy would put the descriptor back and close saved_ a second time.
    StdoutSwap(const StdoutSwap&) = delete;
    StdoutSwap& operator=(const StdoutSwap&) = delete;

private:
    int saved_;
};

// What a file behind standard output gets of a message under the locale.
std::string written_to_a_file_under(const char* locale, const std::string& text) {
    const SavedEnvVar saved("LC_ALL");
    setenv("LC_ALL", locale, 1);
    int capture = ::open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (capture < 0) return "cannot open console.txt";
    {
        StdoutSwap swap(capture);  // platform_init there reads the locale
        console_write(ConsoleStream::output, text.data(), text.size());
    }
    ::close(capture);
    std::ifstream in("console.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Under a Shift_JIS locale a file keeps the converter's exact bytes: its
// Shift_JIS and CR LF.
TEST_F(PosixPlatform, ConsoleWritesCarriageReturnBeforeEveryLineFeedUnderShiftJis) {
    // Shift_JIS bytes pass unchanged, over more than one chunk.
    const std::string text = "\n\x83t\x83@\n\nend" + std::string(3000, '\n');
    std::string expected = "\r\n\x83t\x83@\r\n\r\nend";
    for (int i = 0; i < 3000; ++i) expected += "\r\n";
    EXPECT_EQ(written_to_a_file_under("ja_JP.SJIS", text), expected);
}

// Under any other locale a file gets plain line feeds, and the text in the
// locale's code set: what a POSIX log shows.
TEST_F(PosixPlatform, ConsoleWritesTheLocalesTextToAFileElsewhere) {
    const std::string text = "\n\x83t\x83@\n\nend";  // ファ
    EXPECT_EQ(written_to_a_file_under("C.UTF-8", text), "\n\xE3\x83\x95\xE3\x82\xA1\n\nend");
    // ASCII holds no kana: the bytes go out as they are, with line feeds.
    EXPECT_EQ(written_to_a_file_under("C", text), text);
}

TEST_F(PosixPlatform, ExactWritesTellAClosedPipeFromAFailure) {
    platform_init();  // which lets a closed pipe show as an error, not a signal
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ::close(ends[0]);  // the reader is gone before the first byte
    {
        StdoutSwap swap(ends[1]);
        EXPECT_EQ(console_write_exact(ConsoleStream::output, "abc", 3), ConsoleWriteResult::reader_gone);
    }
    ::close(ends[1]);

    int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    {
        StdoutSwap swap(full);
        EXPECT_EQ(console_write_exact(ConsoleStream::output, "abc", 3), ConsoleWriteResult::failed);
        // No byte is asked of the device, so even one that refuses all data gives written.
        EXPECT_EQ(console_write_exact(ConsoleStream::output, "", 0), ConsoleWriteResult::written);
    }
    ::close(full);
}

TEST_F(PosixPlatform, AFileHasNoTerminalWidth) {
    int file = ::open("width.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    // A value no width can have, so the last check shows that the failed call left columns alone.
    int columns = -1;
    {
        StdoutSwap swap(file);
        EXPECT_FALSE(console_terminal_columns(ConsoleStream::output, &columns));
    }
    ::close(file);
    EXPECT_EQ(columns, -1);
}

// The language comes from the first of LC_ALL, LC_MESSAGES and LANG that is
// set, by name, whether or not the system has that locale's files.
TEST(PosixMessageLanguage, FollowsTheMessagesLocaleByName) {
    // A null pointer stands for a variable that is unset.
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        MessageLanguage want;
    };
    // C in LC_ALL wins over a Japanese LANG, and jam_JM wants English although it begins with ja,
    // so comparing two letters is not enough.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, MessageLanguage::english},
        {"C", nullptr, "ja_JP.UTF-8", MessageLanguage::english},
        {nullptr, nullptr, "ja_JP.UTF-8", MessageLanguage::japanese},
        {nullptr, nullptr, "ja", MessageLanguage::japanese},
        {"", "ja_JP.eucJP", "en_US.UTF-8", MessageLanguage::japanese},
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", MessageLanguage::english},
        {nullptr, nullptr, "jam_JM", MessageLanguage::english},
        {"ja_JP@cjknarrow", nullptr, nullptr, MessageLanguage::japanese},
    };
    {
        const SavedEnvVar saved[] = {SavedEnvVar("LC_ALL"), SavedEnvVar("LC_MESSAGES"), SavedEnvVar("LANG")};
        const auto put = [](const char* name, const char* value) {
            if (value == nullptr) {
                unsetenv(name);
            } else {
                setenv(name, value, 1);
            }
        };
        for (const Case& c : cases) {
            // All three are set or unset in every round, so no case sees a value of the one
            // before.
            put("LC_ALL", c.lc_all);
            put("LC_MESSAGES", c.lc_messages);
            put("LANG", c.lang);
            platform_init();
            EXPECT_EQ(platform_message_language(), c.want)
                << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
                << (c.lang ? c.lang : "-");
        }
    }
    platform_init();  // under the caller's locale again
}

}  // namespace
