// Win32 layer. Names go to the ANSI functions byte for byte, so the system
// reads them in its own code page; the console streams are in the C
// runtime's text mode, and a console window is handed the texts as UTF-16.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"

// The arguments must arrive as typed: a MinGW runtime built to expand
// wildcards would do so before main, and the batch does that itself.
extern "C" {
int _dowildcard = 0;
}

namespace {

std::uint32_t g_code_page = 0;
MessageLanguage g_message_language = MessageLanguage::japanese;

HANDLE handle_of(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }

// The largest piece handed to one ReadFile / WriteFile call.
constexpr DWORD kChunk = 1u << 30;

DWORD chunk_of(std::size_t count) {
    return count > kChunk ? kChunk : static_cast<DWORD>(count);
}

// A console window in another code page than 932 would show the Shift_JIS
// bytes as other characters (and Wine's does even in 932), so a console gets
// the text as UTF-16, which it shows whatever its code page. False, with
// nothing written, when the stream is no console (a pipe, a file) or the text
// cannot be converted: the bytes then go out as they are.
bool write_to_console_window(int fd, const char* bytes, std::size_t count, UINT code_page = 932) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode)) return false;
    if (count == 0 || count > 0x1000000) return false;
    const int length = static_cast<int>(count);
    const int wide_length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes, length, nullptr, 0);
    if (wide_length <= 0) return false;
    // Room for a CR before every LF.
    const std::size_t capacity = static_cast<std::size_t>(wide_length) * 3;
    wchar_t* wide = static_cast<wchar_t*>(std::calloc(capacity, sizeof(wchar_t)));
    if (wide == nullptr) return false;
    wchar_t* converted = wide + 2 * static_cast<std::size_t>(wide_length);
    MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes, length, converted, wide_length);
    std::size_t used = 0;
    for (int i = 0; i < wide_length; ++i) {
        if (converted[i] == L'\n') wide[used++] = L'\r';
        wide[used++] = converted[i];
    }
    const wchar_t* at = wide;
    while (used > 0) {
        DWORD written = 0;
        const DWORD piece = used > 0x4000 ? 0x4000u : static_cast<DWORD>(used);
        if (!WriteConsoleW(h, at, piece, &written, nullptr) || written == 0) break;
        at += written;
        used -= written;
    }
    std::free(wide);
    return true;
}

SystemError g_last_error{SystemReason::unknown, 0};

// Keeps GetLastError's reason; always false, for the caller to return. A
// folder opened as a file is refused as access denied, so the name is
// looked at again to tell which.
bool failed_on(const char* path) {
    const DWORD code = GetLastError();
    SystemReason reason = SystemReason::unknown;
    switch (code) {
        case ERROR_FILE_NOT_FOUND: reason = SystemReason::no_such_file; break;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY: reason = SystemReason::no_such_folder; break;
        case ERROR_ACCESS_DENIED: {
            const DWORD attributes = path != nullptr ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
            const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            reason = folder ? SystemReason::is_folder : SystemReason::access_denied;
            break;
        }
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: reason = SystemReason::no_space; break;
        case ERROR_WRITE_PROTECT: reason = SystemReason::read_only; break;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW: reason = SystemReason::name_too_long; break;
        case ERROR_TOO_MANY_OPEN_FILES: reason = SystemReason::too_many_open; break;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: reason = SystemReason::no_memory; break;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE: reason = SystemReason::io_error; break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: reason = SystemReason::in_use; break;
        default: break;
    }
    g_last_error = SystemError{reason, static_cast<std::int32_t>(code)};
    return false;
}

bool failed_because(SystemReason reason) {
    g_last_error = SystemError{reason, 0};
    return false;
}

void copy_name(const WIN32_FIND_DATAA& data, char name[260]) {
    // cFileName is MAX_PATH (260) bytes and always terminated.
    std::memcpy(name, data.cFileName, sizeof data.cFileName);
    name[259] = '\0';
}

}  // namespace

struct DirSearch {
    HANDLE handle;
};

void platform_init() {
    g_code_page = GetACP();
    g_message_language = (g_code_page == 932 || PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE)
                             ? MessageLanguage::japanese
                             : MessageLanguage::english;
    // Text mode: the runtime writes every line feed as CR LF and leaves all
    // other bytes, Shift_JIS included, as they are. A stream that the
    // process was started without has no descriptor (-2) to set.
    for (FILE* stream : {stdout, stderr}) {
        const int fd = _fileno(stream);
        if (fd >= 0) _setmode(fd, _O_TEXT);
    }
}

std::uint32_t platform_code_page() { return g_code_page; }

MessageLanguage platform_message_language() { return g_message_language; }

void platform_set_message_language(MessageLanguage language) { g_message_language = language; }

bool console_is_terminal(ConsoleStream stream) {
    const HANDLE h = GetStdHandle(stream == ConsoleStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}

bool console_terminal_columns(ConsoleStream stream, int* columns) {
    const HANDLE h = GetStdHandle(stream == ConsoleStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (h == INVALID_HANDLE_VALUE || h == nullptr || !GetConsoleScreenBufferInfo(h, &info)) return false;
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    if (width <= 0) return false;
    *columns = width;
    return true;
}

bool platform_slash_starts_option(const char* argument) { return argument[0] == '/'; }

void platform_set_code_page(std::uint32_t code_page) { g_code_page = code_page; }

bool platform_is_lead_byte(unsigned char byte) {
    // Code page 0 would mean CP_ACP to the system; here it means none.
    if (g_code_page == 0) return false;
    return IsDBCSLeadByteEx(g_code_page, byte) != FALSE;
}

namespace {

// Bytes to a pipe or a file, through the runtime's text mode.
void write_stream_bytes(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        unsigned piece = count > 0x10000 ? 0x10000u : static_cast<unsigned>(count);
        int n = _write(fd, bytes, piece);
        if (n <= 0) return;  // nothing useful to do about a broken console
        // Whether the count takes in the added CRs or not, the piece is out.
        const std::size_t done = static_cast<unsigned>(n) > piece ? piece : static_cast<std::size_t>(n);
        bytes += done;
        count -= done;
    }
}

void write_console(ConsoleStream stream, const char* bytes, std::size_t count, UINT code_page) {
    const int fd = _fileno(stream == ConsoleStream::output ? stdout : stderr);
    if (fd < 0 || write_to_console_window(fd, bytes, count, code_page)) return;
    write_stream_bytes(fd, bytes, count);
}

}  // namespace

void console_write(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_console(stream, bytes, count, 932);
}

// A pipe gets the Shift_JIS text as it is: the code set of a Japanese system,
// and plain ASCII for the English texts.
void console_write_text(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_console(stream, bytes, count, 932);
}

void console_write_name(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_console(stream, bytes, count, CP_ACP);
}

SearchReason dir_search_begin(const char* pattern, DirSearch** search, char name[260]) {
    *search = nullptr;
    DirSearch* s = static_cast<DirSearch*>(std::calloc(1, sizeof(DirSearch)));
    if (s == nullptr) return SearchReason::no_memory;
    WIN32_FIND_DATAA data;
    s->handle = FindFirstFileA(pattern, &data);
    if (s->handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        std::free(s);
        switch (error) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_NO_MORE_FILES:
                return SearchReason::no_entry;
            case ERROR_NOT_ENOUGH_MEMORY:
            case ERROR_OUTOFMEMORY:
                return SearchReason::no_memory;
            default:
                return SearchReason::other;
        }
    }
    copy_name(data, name);
    *search = s;
    return SearchReason::found;
}

bool dir_search_next(DirSearch* search, char name[260]) {
    if (search == nullptr) return false;
    WIN32_FIND_DATAA data;
    if (!FindNextFileA(search->handle, &data)) return false;
    copy_name(data, name);
    return true;
}

void dir_search_end(DirSearch* search) {
    if (search == nullptr) return;
    FindClose(search->handle);
    std::free(search);
}

bool file_open_read(const char* path, FileHandle* file) {
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed_on(path);
    // Only a file on disk: not a directory, a device such as NUL, or a pipe.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return failed_because(SystemReason::not_regular_file);
    }
    if (!GetFileInformationByHandle(h, &info)) {
        failed_on(nullptr);
        CloseHandle(h);
        return false;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(h);
        return failed_because(SystemReason::is_folder);
    }
    file->value = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool file_length(FileHandle file, std::uint64_t* length) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_of(file), &size)) return failed_on(nullptr);
    if (size.QuadPart < 0) return failed_because(SystemReason::io_error);
    *length = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

std::int64_t file_read_at(FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
    std::size_t done = 0;
    char* out = static_cast<char*>(bytes);
    while (done < count) {
        // A handle opened without FILE_FLAG_OVERLAPPED reads synchronously at
        // the offset the OVERLAPPED gives.
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD n = 0;
        if (!ReadFile(handle_of(file), out + done, chunk_of(count - done), &n, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            failed_on(nullptr);
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t file_read(FileHandle file, void* bytes, std::size_t count) {
    std::size_t done = 0;
    char* out = static_cast<char*>(bytes);
    while (done < count) {
        DWORD n = 0;
        if (!ReadFile(handle_of(file), out + done, chunk_of(count - done), &n, nullptr)) {
            failed_on(nullptr);
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return static_cast<std::int64_t>(done);
}

bool file_create(const char* path, FileHandle* file) {
    HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed_on(path);
    file->value = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool file_write_all(FileHandle file, const void* bytes, std::size_t count) {
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(handle_of(file), p, chunk_of(count), &n, nullptr)) return failed_on(nullptr);
        if (n == 0) return failed_because(SystemReason::io_error);
        p += n;
        count -= n;
    }
    return true;
}

bool file_close(FileHandle file) { return CloseHandle(handle_of(file)) != FALSE || failed_on(nullptr); }

SystemError file_last_error() { return g_last_error; }

ConsoleWriteResult console_write_exact(ConsoleStream stream, const char* bytes, std::size_t count) {
    const ConsoleWriteResult none = count == 0 ? ConsoleWriteResult::written : ConsoleWriteResult::failed;
    // Past the runtime's text mode, straight to the system's handle.
    const int fd = _fileno(stream == ConsoleStream::output ? stdout : stderr);
    if (fd < 0) return none;
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return none;
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(h, bytes, chunk_of(count), &n, nullptr)) {
            // A pipe whose reader has closed it: no data can go anywhere.
            const DWORD error = GetLastError();
            if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) return ConsoleWriteResult::reader_gone;
            return ConsoleWriteResult::failed;
        }
        if (n == 0) return ConsoleWriteResult::failed;
        bytes += n;
        count -= n;
    }
    return ConsoleWriteResult::written;
}

// Large pages on Windows need a privilege that a converter should not ask
// for; the hint is dropped.
void memory_hint_fill_whole(void*, std::size_t) {}
