// The POSIX console and locale. The code set and the messages' language come
// from the environment at start-up. Texts follow the locale wherever they go,
// in its language and code set with plain line feeds, as POSIX programs
// write: make, Ninja and CI logs show them to a person. Only under a locale
// whose code set is Shift_JIS does standard output in a pipe or a file keep
// the converter's exact bytes, CR LF as a Windows console would write, for
// the scripts that compare them.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/console.h"

namespace {

std::uint32_t g_code_page = 0;
MessageLanguage g_message_language = MessageLanguage::english;

// The locale's code set as start-up found it; empty when there was none.
char g_console_codeset[64] = "";

// CP932 to g_console_codeset, opened on the first text for a terminal.
iconv_t g_console_converter = reinterpret_cast<iconv_t>(-1);
bool g_console_converter_tried = false;
// The converter reads JIS X 0208's table: the libc has no CP932 (musl,
// emscripten's).
bool g_console_converter_jis = false;

// The locale's code set is Shift_JIS: pipes and files get the exact bytes.
bool g_exact_bytes = false;

// Whether standard output and standard error are terminals: -1 until asked.
int g_is_terminal[2] = {-1, -1};

int fd_of(ConsoleStream stream) { return stream == ConsoleStream::output ? STDOUT_FILENO : STDERR_FILENO; }

bool stream_is_terminal(ConsoleStream stream) {
    int& known = g_is_terminal[stream == ConsoleStream::output ? 0 : 1];
    if (known < 0) known = isatty(fd_of(stream)) == 1 ? 1 : 0;
    return known == 1;
}

bool ascii_equal_nocase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
        char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

bool is_shift_jis_codeset(const char* codeset) {
    static const char* const kNames[] = {"SHIFT_JIS", "SHIFT-JIS", "SJIS",
                                         "CP932",     "WINDOWS-31J", "MS_KANJI"};
    for (const char* name : kNames) {
        if (ascii_equal_nocase(codeset, name)) return true;
    }
    return false;
}

// The character-type locale's name as setlocale picks it: LC_ALL, then
// LC_CTYPE, then LANG, the first one set and not empty.
const char* ctype_locale_name() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name != nullptr && name[0] != '\0') return name;
    }
    return nullptr;
}

// The code set a locale's name states (ja_JP.UTF-8, ja_JP.utf8,
// ja_JP.eucJP@cjknarrow), copied into out; false when it states none or the
// name is too long. The locale's files are made for the code set its name
// states, and where they are missing the terminal was still set up for the
// name; iconv reads both the usual spellings and glibc's short ones.
bool codeset_from_name(const char* name, char* out, std::size_t size) {
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return false;
    const std::size_t length = std::strcspn(dot + 1, "@");
    if (length == 0 || length >= size) return false;
    std::memcpy(out, dot + 1, length);
    out[length] = '\0';
    return true;
}

// The messages' locale as POSIX picks it (LC_ALL, then LC_MESSAGES, then
// LANG), read by name: a Japanese user whose system lacks the locale's
// files still wants Japanese.
bool messages_are_japanese() {
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && name[0] != '\0') break;
        name = nullptr;
    }
    if (name == nullptr || name[0] != 'j' || name[1] != 'a') return false;
    return name[2] == '\0' || name[2] == '_' || name[2] == '.' || name[2] == '@';
}

void write_fd_all(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nothing useful to do about a broken console
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

// JIS X 0208's table reads a few characters otherwise than CP932, whose
// bytes our texts are: 81 60 (～) as WAVE DASH, not FULLWIDTH TILDE; 81 61
// as DOUBLE VERTICAL LINE, not PARALLEL TO; 81 7C as MINUS SIGN, not
// FULLWIDTH HYPHEN-MINUS. In UTF-8 both readings of each take three bytes,
// so the converted text is mended in place (the others, ＼ ¢ £ ¬, change
// length, and no text of ours holds them). Only texts of ours pass here,
// never a name, which may hold those characters for what they are.
void mend_jis_reading(char* text, std::size_t count) {
    if (!ascii_equal_nocase(g_console_codeset, "UTF-8") && !ascii_equal_nocase(g_console_codeset, "UTF8")) return;
    static const unsigned char kMended[][2][3] = {
        {{0xE3, 0x80, 0x9C}, {0xEF, 0xBD, 0x9E}},
        {{0xE2, 0x80, 0x96}, {0xE2, 0x88, 0xA5}},
        {{0xE2, 0x88, 0x92}, {0xEF, 0xBC, 0x8D}},
    };
    for (std::size_t i = 0; i + 3 <= count; ++i) {
        for (const auto& pair : kMended) {
            if (std::memcmp(text + i, pair[0], 3) == 0) {
                std::memcpy(text + i, pair[1], 3);
                i += 2;
                break;
            }
        }
    }
}

// The CP932 text in the terminal's code set, in a buffer the caller frees;
// null when it needs no change or cannot have one, and the bytes go out as
// they are.
char* to_console_codeset(const char* bytes, std::size_t count, std::size_t* converted_count) {
    if (g_console_codeset[0] == '\0' || is_shift_jis_codeset(g_console_codeset)) return nullptr;
    // ASCII is itself in every code set a terminal uses: an English text
    // never needs the converter, nor its module loaded.
    bool ascii = true;
    for (std::size_t i = 0; i < count && ascii; ++i) ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii) return nullptr;
    if (!g_console_converter_tried) {
        g_console_converter_tried = true;
        g_console_converter = iconv_open(g_console_codeset, "CP932");
        // A libc without Microsoft's table (musl, emscripten's) still has
        // JIS X 0208's, which holds every character of our texts.
        if (g_console_converter == reinterpret_cast<iconv_t>(-1)) {
            g_console_converter = iconv_open(g_console_codeset, "SHIFT_JIS");
            g_console_converter_jis = g_console_converter != reinterpret_cast<iconv_t>(-1);
        }
    }
    if (g_console_converter == reinterpret_cast<iconv_t>(-1)) return nullptr;
    // No character of CP932 takes more than four bytes in another code set.
    if (count > (SIZE_MAX - 16) / 4) return nullptr;
    const std::size_t capacity = count * 4 + 16;
    char* out = static_cast<char*>(std::malloc(capacity));
    if (out == nullptr) return nullptr;
    iconv(g_console_converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    std::size_t in_left = count;
    char* at = out;
    std::size_t out_left = capacity;
    bool ok = iconv(g_console_converter, &in, &in_left, &at, &out_left) != static_cast<std::size_t>(-1) &&
              iconv(g_console_converter, nullptr, nullptr, &at, &out_left) != static_cast<std::size_t>(-1);
    if (!ok || in_left != 0) {
        std::free(out);
        return nullptr;
    }
    *converted_count = capacity - out_left;
    if (g_console_converter_jis) mend_jis_reading(out, *converted_count);
    return out;
}

}  // namespace

void platform_init() {
    // A closed pipe must not kill the run before it can report its status.
    signal(SIGPIPE, SIG_IGN);
    // Nor may a file size limit (ulimit -f): the write that passes it fails
    // instead, and the output is refused with its line like any other.
    signal(SIGXFSZ, SIG_IGN);
    // The code set is the character-type category's, chosen from LC_ALL,
    // LC_CTYPE or LANG like every category. A name that states it
    // (ja_JP.UTF-8, C.UTF-8, ja_JP.SJIS) is taken at its word: loading the
    // locale's files to be told the same would cost a run more than all it
    // does before its first file, and it also serves a system that never
    // generated the locale. C and POSIX are plain ASCII. Only a name without
    // a code set (ja_JP, japanese) has the locale loaded, for that one
    // category, which a broken setting of another cannot upset.
    g_code_page = 0;
    g_console_codeset[0] = '\0';
    const char* name = ctype_locale_name();
    const bool plain = name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
    if (!plain && codeset_from_name(name, g_console_codeset, sizeof g_console_codeset)) {
        g_code_page = is_shift_jis_codeset(g_console_codeset) ? 932 : 0;
    } else if (!plain && setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        g_code_page = (codeset != nullptr && is_shift_jis_codeset(codeset)) ? 932 : 0;
        if (codeset != nullptr && std::strlen(codeset) < sizeof g_console_codeset) {
            std::strcpy(g_console_codeset, codeset);
        }
        setlocale(LC_CTYPE, "C");
    }
    g_exact_bytes = is_shift_jis_codeset(g_console_codeset);
    g_is_terminal[0] = g_is_terminal[1] = -1;
    // A converter opened for an earlier start-up's code set is not this one's.
    if (g_console_converter != reinterpret_cast<iconv_t>(-1)) iconv_close(g_console_converter);
    g_console_converter = reinterpret_cast<iconv_t>(-1);
    g_console_converter_tried = false;
    g_console_converter_jis = false;
    g_message_language = (messages_are_japanese() || g_code_page == 932) ? MessageLanguage::japanese
                                                                         : MessageLanguage::english;
}

MessageLanguage platform_message_language() { return g_message_language; }

void platform_set_message_language(MessageLanguage language) { g_message_language = language; }

bool console_is_terminal(ConsoleStream stream) { return stream_is_terminal(stream); }

bool console_keeps_exact_bytes(ConsoleStream stream) { return g_exact_bytes && !stream_is_terminal(stream); }

bool console_keeps_converter_texts(ConsoleStream stream) { return console_keeps_exact_bytes(stream); }

std::uint32_t platform_code_page() { return g_code_page; }

void platform_set_code_page(std::uint32_t code_page) { g_code_page = code_page; }

bool platform_is_lead_byte(unsigned char byte) {
    if (g_code_page != 932) return false;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

namespace {

// How a line's bytes reach its stream: a terminal turns each line feed into
// CR LF itself (a CR of ours would reach it as CR CR LF); standard output in
// a pipe or a file under a Shift_JIS locale gets CR LF, the converter's exact
// bytes; everything else, read by a person through make or a log, keeps its
// line feeds.
enum LineForm : std::uint8_t { kLineFeeds = 0, kCarriageReturns = 1 };

void flush_line(ConsoleLine* line) {
    write_fd_all(fd_of(line->stream), line->bytes, line->used);
    line->used = 0;
}

// Every console text passes here, so that all of them end their lines alike.
void append_bytes(ConsoleLine* line, const char* bytes, std::size_t count) {
    const bool crlf = line->form == kCarriageReturns;
    for (std::size_t i = 0; i < count; ++i) {
        if (line->used + 2 > sizeof line->bytes) flush_line(line);
        if (crlf && bytes[i] == '\n') line->bytes[line->used++] = '\r';
        line->bytes[line->used++] = bytes[i];
    }
}

void append_converted(ConsoleLine* line, const char* bytes, std::size_t count) {
    std::size_t converted_count = 0;
    char* converted = count > 0 ? to_console_codeset(bytes, count, &converted_count) : nullptr;
    if (converted != nullptr) {
        append_bytes(line, converted, converted_count);
        std::free(converted);
    } else {
        append_bytes(line, bytes, count);
    }
}

}  // namespace

void console_line_begin(ConsoleLine* line, ConsoleStream stream) {
    line->stream = stream;
    line->form =
        stream == ConsoleStream::output && console_keeps_exact_bytes(stream) ? kCarriageReturns : kLineFeeds;
    line->used = 0;
}

void console_line_text(ConsoleLine* line, const char* bytes, std::size_t count) {
    append_converted(line, bytes, count);
}

void console_line_name(ConsoleLine* line, const char* bytes, std::size_t count) { append_bytes(line, bytes, count); }

void console_line_end(ConsoleLine* line) {
    if (line->used > 0) flush_line(line);
}

// A message follows the same rule as every text of ours: under a Shift_JIS
// locale there is nothing to convert, so the exact bytes stay as they are.
void console_write(ConsoleStream stream, const char* bytes, std::size_t count) {
    console_write_text(stream, bytes, count);
}

void console_write_text(ConsoleStream stream, const char* bytes, std::size_t count) {
    ConsoleLine line;
    console_line_begin(&line, stream);
    console_line_text(&line, bytes, count);
    console_line_end(&line);
}

void console_write_name(ConsoleStream stream, const char* bytes, std::size_t count) {
    ConsoleLine line;
    console_line_begin(&line, stream);
    console_line_name(&line, bytes, count);
    console_line_end(&line);
}

bool console_terminal_columns(ConsoleStream stream, int* columns) {
    int fd = fd_of(stream);
    struct winsize size;
    std::memset(&size, 0, sizeof size);
    // A terminal that was never given a size reports 0 columns: unknown.
    if (!stream_is_terminal(stream) || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
    *columns = size.ws_col;
    return true;
}

ConsoleWriteResult console_write_exact(ConsoleStream stream, const char* bytes, std::size_t count) {
    const int fd = fd_of(stream);
    while (count > 0) {
        ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        // SIGPIPE is ignored from platform_init on, so a closed pipe shows here.
        if (n < 0 && errno == EPIPE) return ConsoleWriteResult::reader_gone;
        if (n <= 0) return ConsoleWriteResult::failed;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return ConsoleWriteResult::written;
}
