// The Win32 console and locale. The code page is the system's ANSI one; the
// console streams are in the C runtime's text mode, and a console window is
// handed the texts as UTF-16.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/console.h"
#include "platform/io_chunk_win32.h"

using win32_io::chunk_of;

// The arguments must arrive as typed: a MinGW runtime built to expand
// wildcards would do so before main, and the batch does that itself. Here,
// beside platform_init, because every program links this file and so this
// definition (grix-view has no use for the command-line file).
extern "C" {
int _dowildcard = 0;
}

namespace {

std::uint32_t g_code_page = 0;
MessageLanguage g_message_language = MessageLanguage::japanese;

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

}  // namespace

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
