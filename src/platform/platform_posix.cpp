// POSIX layer. Names reach the OS with their separator backslashes turned
// into slashes; pipes and files get CR LF line ends like a Windows console,
// and a terminal gets plain line feeds and, when its locale is not
// Shift_JIS, the texts in its own code set.
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"

namespace {

constexpr std::size_t kField = 260;

std::uint32_t g_code_page = 0;
MessageLanguage g_message_language = MessageLanguage::english;

// The locale's code set as start-up found it; empty when there was none.
char g_console_codeset[64] = "";

// CP932 to g_console_codeset, opened on the first text for a terminal.
iconv_t g_console_converter = reinterpret_cast<iconv_t>(-1);
bool g_console_converter_tried = false;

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

// Length of the character at p: 2 for a lead byte with a byte behind it.
std::size_t char_length(const char* p) {
    return (platform_is_lead_byte(static_cast<unsigned char>(*p)) && p[1] != '\0') ? 2 : 1;
}

// The name as the OS wants it: separator backslashes become slashes.
bool to_os_name(const char* name, char out[kField]) {
    std::size_t i = 0;
    while (name[i] != '\0') {
        std::size_t step = char_length(name + i);
        if (i + step >= kField) return false;
        if (step == 1 && name[i] == '\\') {
            out[i] = '/';
        } else {
            std::memcpy(out + i, name + i, step);
        }
        i += step;
    }
    out[i] = '\0';
    return true;
}

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool char_equal(const char* a, std::size_t la, const char* b, std::size_t lb) {
    if (la != lb) return false;
    if (la == 1) return fold(*a) == fold(*b);
    return std::memcmp(a, b, la) == 0;
}

// "*" and "?" over characters; ASCII letters match without regard to case.
bool wildcard_match(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* star_name = nullptr;
    while (*name != '\0') {
        std::size_t ln = char_length(name);
        if (*pattern == '*') {
            star = ++pattern;
            star_name = name;
            continue;
        }
        if (*pattern != '\0') {
            std::size_t lp = char_length(pattern);
            if ((lp == 1 && *pattern == '?') || char_equal(pattern, lp, name, ln)) {
                pattern += lp;
                name += ln;
                continue;
            }
        }
        if (star == nullptr) return false;
        star_name += char_length(star_name);
        pattern = star;
        name = star_name;
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// Byte order with a-z taken as A-Z; ties in plain byte order.
int compare_names(const void* a, const void* b) {
    const unsigned char* x = *static_cast<const unsigned char* const*>(a);
    const unsigned char* y = *static_cast<const unsigned char* const*>(b);
    const unsigned char* px = x;
    const unsigned char* py = y;
    for (;; ++px, ++py) {
        unsigned char cx = static_cast<unsigned char>(fold(static_cast<char>(*px)));
        unsigned char cy = static_cast<unsigned char>(fold(static_cast<char>(*py)));
        if (cx != cy) return cx < cy ? -1 : 1;
        if (*px == '\0') break;
    }
    int plain = std::strcmp(reinterpret_cast<const char*>(x), reinterpret_cast<const char*>(y));
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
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

int fd_of(FileHandle file) { return static_cast<int>(file.value); }

SystemError g_last_error{SystemReason::unknown, 0};

SystemReason reason_of(int code, bool creating) {
    switch (code) {
        // A name that is missing when a file is created is a folder of it.
        case ENOENT: return creating ? SystemReason::no_such_folder : SystemReason::no_such_file;
        case ENOTDIR: return SystemReason::no_such_folder;
        case EACCES:
        case EPERM: return SystemReason::access_denied;
        case EISDIR: return SystemReason::is_folder;
        case ENXIO:
        case ENODEV: return SystemReason::not_regular_file;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return SystemReason::no_space;
        case EROFS: return SystemReason::read_only;
        case ENAMETOOLONG: return SystemReason::name_too_long;
        case EMFILE:
        case ENFILE: return SystemReason::too_many_open;
        case ENOMEM: return SystemReason::no_memory;
        case EIO: return SystemReason::io_error;
        case ETXTBSY:
        case EBUSY: return SystemReason::in_use;
        default: return SystemReason::unknown;
    }
}

// Keeps errno's reason; always false, for the caller to return.
bool failed_with(int code, bool creating = false) {
    g_last_error = SystemError{reason_of(code, creating), code};
    return false;
}

bool failed_because(SystemReason reason) {
    g_last_error = SystemError{reason, 0};
    return false;
}

void write_with_crlf(int fd, const char* bytes, std::size_t count) {
    char chunk[1024];
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (used + 2 > sizeof chunk) {
            write_fd_all(fd, chunk, used);
            used = 0;
        }
        if (bytes[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = bytes[i];
    }
    write_fd_all(fd, chunk, used);
}

// The CP932 text in the terminal's code set, in a buffer the caller frees;
// null when it needs no change or cannot have one, and the bytes go out as
// they are.
char* to_console_codeset(const char* bytes, std::size_t count, std::size_t* converted_count) {
    if (g_console_codeset[0] == '\0' || is_shift_jis_codeset(g_console_codeset)) return nullptr;
    if (!g_console_converter_tried) {
        g_console_converter_tried = true;
        g_console_converter = iconv_open(g_console_codeset, "CP932");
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
    return out;
}

}  // namespace

struct DirSearch {
    char** names;  // the yielded parts, sorted
    std::size_t count;
    std::size_t next;
};

void platform_init() {
    // A closed pipe must not kill the run before it can report its status.
    signal(SIGPIPE, SIG_IGN);
    // The code set is the character-type category's, chosen from LC_ALL,
    // LC_CTYPE or LANG like every category; loading only that one keeps
    // start-up cheap and is not upset by a broken setting of another.
    const char* previous = setlocale(LC_CTYPE, "");
    if (previous != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        g_code_page = (codeset != nullptr && is_shift_jis_codeset(codeset)) ? 932 : 0;
        if (codeset != nullptr && std::strlen(codeset) < sizeof g_console_codeset) {
            std::strcpy(g_console_codeset, codeset);
        }
        setlocale(LC_CTYPE, "C");
    }
    g_message_language = (messages_are_japanese() || g_code_page == 932) ? MessageLanguage::japanese
                                                                         : MessageLanguage::english;
}

MessageLanguage platform_message_language() { return g_message_language; }

void platform_set_message_language(MessageLanguage language) { g_message_language = language; }

bool console_is_terminal(ConsoleStream stream) {
    return isatty(stream == ConsoleStream::output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

std::uint32_t platform_code_page() { return g_code_page; }

void platform_set_code_page(std::uint32_t code_page) { g_code_page = code_page; }

bool platform_is_lead_byte(unsigned char byte) {
    if (g_code_page != 932) return false;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

namespace {

int fd_of(ConsoleStream stream) { return stream == ConsoleStream::output ? STDOUT_FILENO : STDERR_FILENO; }

// Every console text passes here, so that all of them end their lines alike.
// The terminal turns each line feed into CR LF itself; a CR of ours would
// reach it as CR CR LF.
void write_console_bytes(int fd, const char* bytes, std::size_t count) {
    if (isatty(fd) == 1) {
        write_fd_all(fd, bytes, count);
    } else {
        write_with_crlf(fd, bytes, count);
    }
}

void write_converted(int fd, const char* bytes, std::size_t count) {
    std::size_t converted_count = 0;
    char* converted = count > 0 ? to_console_codeset(bytes, count, &converted_count) : nullptr;
    if (converted != nullptr) {
        bytes = converted;
        count = converted_count;
    }
    write_console_bytes(fd, bytes, count);
    std::free(converted);
}

}  // namespace

void console_write(ConsoleStream stream, const char* bytes, std::size_t count) {
    const int fd = fd_of(stream);
    if (isatty(fd) == 1) {
        write_converted(fd, bytes, count);
    } else {
        write_console_bytes(fd, bytes, count);
    }
}

void console_write_text(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_converted(fd_of(stream), bytes, count);
}

void console_write_name(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_console_bytes(fd_of(stream), bytes, count);
}

bool console_terminal_columns(ConsoleStream stream, int* columns) {
    int fd = stream == ConsoleStream::output ? STDOUT_FILENO : STDERR_FILENO;
    struct winsize size;
    std::memset(&size, 0, sizeof size);
    // A terminal that was never given a size reports 0 columns: unknown.
    if (isatty(fd) != 1 || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
    *columns = size.ws_col;
    return true;
}

bool platform_slash_starts_option(const char* argument) {
    return argument[0] == '/' && std::strpbrk(argument + 1, "/.") == nullptr;
}

SearchReason dir_search_begin(const char* pattern, DirSearch** search, char name[260]) {
    *search = nullptr;
    char os_pattern[kField];
    if (!to_os_name(pattern, os_pattern)) return SearchReason::other;

    // The OS reads the folder before the last slash of the OS form.
    std::size_t folder_end = 0;
    for (std::size_t i = 0; os_pattern[i] != '\0'; i += char_length(os_pattern + i)) {
        if (os_pattern[i] == '/') folder_end = i + 1;
    }
    char folder[kField];
    if (folder_end == 0) {
        std::strcpy(folder, ".");
    } else if (folder_end == 1) {
        std::strcpy(folder, "/");
    } else {
        std::memcpy(folder, os_pattern, folder_end - 1);
        folder[folder_end - 1] = '\0';
    }

    // Each match is yielded behind the pattern's drive and directory, so that
    // joining them again names the match. A drive has no meaning here: in
    // C:a*.bmp it is the start of the entry's own name and must be there as
    // typed, not matched loosely, or the joined path would name another file.
    const bool has_drive = pattern[0] != '\0' && pattern[1] == ':';
    std::size_t prefix_end = folder_end;
    if (has_drive && prefix_end < 2) prefix_end = 2;
    const char* literal = os_pattern + folder_end;
    const std::size_t literal_length = prefix_end - folder_end;
    const char* last = os_pattern + prefix_end;

    DIR* dir = opendir(folder);
    if (dir == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) return SearchReason::no_entry;
        if (errno == ENOMEM) return SearchReason::no_memory;
        return SearchReason::other;
    }
    DirSearch* s = static_cast<DirSearch*>(std::calloc(1, sizeof(DirSearch)));
    if (s == nullptr) {
        closedir(dir);
        return SearchReason::no_memory;
    }
    std::size_t capacity = 0;
    bool out_of_memory = false;
    while (dirent* entry = readdir(dir)) {
        const char* entry_name = entry->d_name;
        if (std::strncmp(entry_name, literal, literal_length) != 0) continue;
        const char* yielded = entry_name + literal_length;
        std::size_t length = std::strlen(yielded);
        if (length >= kField) continue;
        if (!wildcard_match(last, yielded)) continue;
        if (s->count == capacity) {
            std::size_t grown = capacity == 0 ? 16 : capacity * 2;
            void* names = std::realloc(s->names, grown * sizeof(char*));
            if (names == nullptr) {
                out_of_memory = true;
                break;
            }
            s->names = static_cast<char**>(names);
            capacity = grown;
        }
        char* copy = static_cast<char*>(std::malloc(length + 1));
        if (copy == nullptr) {
            out_of_memory = true;
            break;
        }
        std::memcpy(copy, yielded, length + 1);
        s->names[s->count++] = copy;
    }
    closedir(dir);
    if (out_of_memory || s->count == 0) {
        dir_search_end(s);
        return out_of_memory ? SearchReason::no_memory : SearchReason::no_entry;
    }
    std::qsort(s->names, s->count, sizeof(char*), compare_names);
    *search = s;
    dir_search_next(s, name);
    return SearchReason::found;
}

bool dir_search_next(DirSearch* search, char name[260]) {
    if (search == nullptr || search->next >= search->count) return false;
    std::strcpy(name, search->names[search->next++]);
    return true;
}

void dir_search_end(DirSearch* search) {
    if (search == nullptr) return;
    for (std::size_t i = 0; i < search->count; ++i) std::free(search->names[i]);
    std::free(search->names);
    std::free(search);
}

bool file_open_read(const char* path, FileHandle* file) {
    char os_name[kField];
    if (!to_os_name(path, os_name)) return failed_because(SystemReason::name_too_long);
    // Non-blocking so that a FIFO cannot hang the open; only regular files pass.
    int fd = ::open(os_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed_with(errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return failed_with(code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed_because(S_ISDIR(st.st_mode) ? SystemReason::is_folder : SystemReason::not_regular_file);
    }
    file->value = fd;
    return true;
}

bool file_length(FileHandle file, std::uint64_t* length) {
    struct stat st;
    if (fstat(fd_of(file), &st) != 0) return failed_with(errno);
    if (st.st_size < 0) return failed_because(SystemReason::io_error);
    *length = static_cast<std::uint64_t>(st.st_size);
    return true;
}

std::int64_t file_read(FileHandle file, void* bytes, std::size_t count) {
    std::size_t done = 0;
    char* out = static_cast<char*>(bytes);
    while (done < count) {
        ssize_t n = ::read(fd_of(file), out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed_with(errno);
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t file_read_at(FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
    std::size_t done = 0;
    char* out = static_cast<char*>(bytes);
    while (done < count) {
        const ssize_t n = ::pread(fd_of(file), out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed_with(errno);
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool file_create(const char* path, FileHandle* file) {
    char os_name[kField];
    if (!to_os_name(path, os_name)) return failed_because(SystemReason::name_too_long);
    // Non-blocking so that a FIFO without a reader fails instead of hanging.
    int fd = ::open(os_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return failed_with(errno, true);
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file->value = fd;
    return true;
}

bool file_write_all(FileHandle file, const void* bytes, std::size_t count) {
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t n = ::write(fd_of(file), p, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed_with(errno);
        if (n == 0) return failed_because(SystemReason::io_error);
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool file_close(FileHandle file) { return ::close(fd_of(file)) == 0 || failed_with(errno); }

SystemError file_last_error() { return g_last_error; }

ConsoleWriteResult console_write_exact(ConsoleStream stream, const char* bytes, std::size_t count) {
    int fd = stream == ConsoleStream::output ? STDOUT_FILENO : STDERR_FILENO;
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

void memory_hint_fill_whole(void* bytes, std::size_t size) {
#ifdef MADV_HUGEPAGE
    // Only the whole 2 MiB pages inside the buffer can be large pages. Where
    // transparent large pages are off, madvise fails and nothing changes.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)bytes;
    (void)size;
#endif
}
