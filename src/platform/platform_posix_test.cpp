#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/address_space_posix.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, entered as the current directory, so that
// patterns without a directory search it.
class PosixPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("grix_platform_" + std::to_string(random()));
        fs::create_directories(root_);
        previous_ = fs::current_path();
        fs::current_path(root_);
        platform_set_code_page(0);
    }
    void TearDown() override {
        platform_set_code_page(0);
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    static void touch(const std::string& name) { std::ofstream(name, std::ios::binary) << "x"; }

    fs::path root_;
    fs::path previous_;
};

struct SearchResult {
    SearchReason reason;
    std::vector<std::string> names;
};

SearchResult search(const std::string& pattern) {
    SearchResult result{};
    DirSearch* handle = nullptr;
    char name[260];
    result.reason = dir_search_begin(pattern.c_str(), &handle, name);
    if (result.reason != SearchReason::found) {
        EXPECT_EQ(handle, nullptr);
        return result;
    }
    do {
        result.names.emplace_back(name);
    } while (dir_search_next(handle, name));
    dir_search_end(handle);
    return result;
}

using Names = std::vector<std::string>;

TEST_F(PosixPlatform, MatchesStarAndQuestionMarkOnlyAndSortsWithLettersFoldedUp) {
    fs::create_directory("pics");
    for (const char* name : {"b.bmp", "a.bmp", "A.BMP", "[x].bmp", "x.bmp", "_z.bmp", "ab.bmp", "c.txt",
                             "x.bmp.bak", "Y.BMP"}) {
        touch(std::string("pics/") + name);
    }
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        // Folded to capitals, "_" (5F) sorts after the letters and "[" (5B);
        // equal folded names fall back to plain byte order.
        {"pics/*.bmp", {"A.BMP", "a.bmp", "ab.bmp", "b.bmp", "x.bmp", "Y.BMP", "[x].bmp", "_z.bmp"}},
        {"pics\\?.bmp", {"A.BMP", "a.bmp", "b.bmp", "x.bmp", "Y.BMP"}},
        {"pics/[x].bmp", {"[x].bmp"}},  // a bracket is a plain byte
        {"pics/y.bmp", {"Y.BMP"}},
        {"pics/*.b*", {"A.BMP", "a.bmp", "ab.bmp", "b.bmp", "x.bmp", "x.bmp.bak", "Y.BMP", "[x].bmp", "_z.bmp"}},
        {"pics/*X*", {"c.txt", "x.bmp", "x.bmp.bak", "[x].bmp"}},
        {"pics/*.*", {".", "..", "A.BMP", "a.bmp", "ab.bmp", "b.bmp", "c.txt", "x.bmp", "x.bmp.bak", "Y.BMP",
                      "[x].bmp", "_z.bmp"}},
    };
    for (const Case& c : cases) {
        SearchResult result = search(c.pattern);
        EXPECT_EQ(result.reason, SearchReason::found) << c.pattern;
        EXPECT_EQ(result.names, c.expected) << c.pattern;
    }
}

TEST_F(PosixPlatform, DriveIsPartOfTheNameAndMatchedAsTyped) {
    fs::create_directories("C:/img");
    touch("C:/img/icon.bmp");
    touch("C:a.bmp");
    touch("c:ab.bmp");  // another file on POSIX, not the drive c:
    EXPECT_EQ(search("C:\\img\\*.bmp").names, Names{"icon.bmp"});
    EXPECT_EQ(search("C:a*.bmp").names, Names{"a.bmp"});
    EXPECT_EQ(search("c:a*.bmp").names, Names{"ab.bmp"});
    EXPECT_EQ(search("C:a.bmp").names, Names{"a.bmp"});
}

TEST_F(PosixPlatform, ReasonsWhenNothingIsYielded) {
    fs::create_directory("pics");
    touch("pics/a.bmp");
    touch("plain");
    fs::create_directory_symlink("loop", "loop");
    struct Case {
        const char* pattern;
        SearchReason reason;
    };
    const Case cases[] = {
        {"pics/*.pgd", SearchReason::no_entry},     // no match
        {"missing/*.bmp", SearchReason::no_entry},  // no folder
        {"plain/*.bmp", SearchReason::no_entry},    // a component that is a file
        {"loop/*.bmp", SearchReason::other},        // a folder that cannot be opened
    };
    for (const Case& c : cases) EXPECT_EQ(search(c.pattern).reason, c.reason) << c.pattern;
}

// The names of the matches do not fit into what is left of the address
// space: the search must report that, not crash and not claim no match.
TEST_F(PosixPlatform, SearchWithoutMemoryReportsNoMemory) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    fs::create_directory("many");
    const std::string stem(200, 'n');
    for (int i = 0; i < 4000; ++i) touch("many/" + stem + std::to_string(i) + ".bmp");

    const int result = in_child([] {
        if (!limit_address_space(64 * 1024)) return 100;
        DirSearch* handle = nullptr;
        char name[260];
        SearchReason reason = dir_search_begin("many/*.bmp", &handle, name);
        return reason == SearchReason::no_memory ? 0 : 1 + static_cast<int>(reason);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(PosixPlatform, TrailByteBackslashStaysPartOfTheName) {
    const std::string hyo = "\x95\x5c";  // 表
    fs::create_directory(hyo);
    touch(hyo + "/a.bmp");
    touch(hyo + ".bmp");

    platform_set_code_page(932);
    EXPECT_EQ(search(hyo + "\\*.bmp").names, Names{"a.bmp"});
    EXPECT_EQ(search("?.bmp").names, Names{hyo + ".bmp"});  // one character
    FileHandle file;
    ASSERT_TRUE(file_open_read((hyo + "\\a.bmp").c_str(), &file));
    EXPECT_TRUE(file_close(file));

    // Without lead bytes the 5C separates: the folder 95 does not exist.
    platform_set_code_page(0);
    EXPECT_EQ(search(hyo + "\\*.bmp").reason, SearchReason::no_entry);
    EXPECT_EQ(search("?.bmp").reason, SearchReason::no_entry);
}

TEST_F(PosixPlatform, FilesOpenOnlyWhatTheyShould) {
    fs::create_directory("sub");
    FileHandle file;
    ASSERT_TRUE(file_create("sub\\out.bin", &file));
    EXPECT_TRUE(file_write_all(file, "abc", 3));
    EXPECT_TRUE(file_close(file));
    EXPECT_EQ(fs::file_size("sub/out.bin"), 3u);

    ASSERT_TRUE(file_open_read("sub\\out.bin", &file));
    std::uint64_t length = 0;
    EXPECT_TRUE(file_length(file, &length));
    EXPECT_EQ(length, 3u);
    char bytes[8] = {};
    EXPECT_EQ(file_read(file, bytes, sizeof bytes), 3);
    EXPECT_STREQ(bytes, "abc");
    EXPECT_TRUE(file_close(file));

    EXPECT_FALSE(file_open_read("sub", &file));         // a folder is not read
    EXPECT_FALSE(file_open_read("missing.bmp", &file));  // nor a missing file
    EXPECT_FALSE(file_create("sub", &file));             // a folder is not written
    EXPECT_FALSE(file_create("missing/out.bin", &file));

    fs::create_symlink("/dev/full", "full.bin");
    ASSERT_TRUE(file_create("full.bin", &file));
    EXPECT_FALSE(file_write_all(file, "abc", 3));
    file_close(file);
}

TEST_F(PosixPlatform, ConsoleWritesCarriageReturnBeforeEveryLineFeed) {
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    int capture = ::open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(capture, 0);
    dup2(capture, STDOUT_FILENO);
    const std::string text = "\n\x83t\x83@\n\nend";  // Shift_JIS bytes pass unchanged
    console_write(ConsoleStream::output, text.data(), text.size());
    std::string long_text(3000, '\n');  // more than one chunk
    console_write(ConsoleStream::output, long_text.data(), long_text.size());
    dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(capture);

    std::ifstream in("console.txt", std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected = "\r\n\x83t\x83@\r\n\r\nend";
    for (int i = 0; i < 3000; ++i) expected += "\r\n";
    EXPECT_EQ(written, expected);
}

// Standard output swapped for another descriptor while a test writes to it.
class StdoutSwap {
public:
    explicit StdoutSwap(int fd) : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        dup2(fd, STDOUT_FILENO);
    }
    ~StdoutSwap() {
        dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    StdoutSwap(const StdoutSwap&) = delete;
    StdoutSwap& operator=(const StdoutSwap&) = delete;

private:
    int saved_;
};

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
        EXPECT_EQ(console_write_exact(ConsoleStream::output, "", 0), ConsoleWriteResult::written);
    }
    ::close(full);
}

TEST_F(PosixPlatform, AFileHasNoTerminalWidth) {
    int file = ::open("width.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    int columns = -1;
    {
        StdoutSwap swap(file);
        EXPECT_FALSE(console_terminal_columns(ConsoleStream::output, &columns));
    }
    ::close(file);
    EXPECT_EQ(columns, -1);
}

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

// The hint may only change how memory is backed, never what it holds: an
// advice that drops pages would zero a filled buffer.
TEST(MemoryHint, KeepsWhatTheBufferHolds) {
    for (std::size_t size : {std::size_t{100}, std::size_t{3} << 20, (std::size_t{9} << 20) + 77}) {
        unsigned char* bytes = static_cast<unsigned char*>(std::malloc(size));
        ASSERT_NE(bytes, nullptr);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
        memory_hint_fill_whole(bytes + 1, size - 1);
        bool same = true;
        for (std::size_t i = 0; i < size && same; ++i) same = bytes[i] == static_cast<unsigned char>(i * 131 + 7);
        EXPECT_TRUE(same) << size;
        std::free(bytes);
    }
}

}  // namespace

// The language comes from the first of LC_ALL, LC_MESSAGES and LANG that is
// set, by name, whether or not the system has that locale's files.
TEST(PosixMessageLanguage, FollowsTheMessagesLocaleByName) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        MessageLanguage want;
    };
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
    const auto put = [](const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    };
    for (const Case& c : cases) {
        put("LC_ALL", c.lc_all);
        put("LC_MESSAGES", c.lc_messages);
        put("LANG", c.lang);
        platform_init();
        EXPECT_EQ(platform_message_language(), c.want)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    platform_init();
}
