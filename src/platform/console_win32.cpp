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
#include <cstring>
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

// Whether standard output and standard error are console windows: -1
// until asked.
int g_is_console[2] = {-1, -1};

// The runtime's descriptor of the stream, and its handle, which is what the
// writes go to.
int descriptor_of(ConsoleStream stream) { return _fileno(stream == ConsoleStream::output ? stdout : stderr); }

HANDLE handle_of(ConsoleStream stream) {
    const int fd = descriptor_of(stream);
    return fd >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(fd)) : INVALID_HANDLE_VALUE;
}

bool stream_is_console(ConsoleStream stream) {
    int& known = g_is_console[stream == ConsoleStream::output ? 0 : 1];
    if (known < 0) {
        const HANDLE h = handle_of(stream);
        DWORD mode = 0;
        known = h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode) ? 1 : 0;
    }
    return known == 1;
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
    g_is_console[0] = g_is_console[1] = -1;
}

std::uint32_t platform_code_page() { return g_code_page; }

MessageLanguage platform_message_language() { return g_message_language; }

void platform_set_message_language(MessageLanguage language) { g_message_language = language; }

bool console_is_terminal(ConsoleStream stream) { return stream_is_console(stream); }

// A console window gets the texts as a person there reads them; a pipe and a
// file the converter's bytes, as they always had them.
bool console_keeps_exact_bytes(ConsoleStream stream) { return !stream_is_console(stream); }

bool console_keeps_converter_texts(ConsoleStream) { return true; }

bool console_terminal_columns(ConsoleStream stream, int* columns) {
    const HANDLE h = handle_of(stream);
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

// How a line reaches its stream. A console window in another code page
// than 932 would show the Shift_JIS bytes as other characters (and Wine's
// does even in 932), so a console window gets the text as UTF-16, which it
// shows whatever its code page, each piece read in its own code page: 932
// for texts of ours, the system's for names. A pipe or a file gets the
// bytes as they are, through the runtime's text mode, which writes every
// line feed as CR LF and leaves all other bytes, Shift_JIS included.
enum LineForm : std::uint8_t { kStreamBytes = 0, kConsoleWindow = 1 };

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

void flush_line(ConsoleLine* line) {
    if (line->form == kConsoleWindow) {
        const wchar_t* at = reinterpret_cast<const wchar_t*>(line->bytes);
        std::size_t left = line->used / sizeof(wchar_t);
        const HANDLE h = handle_of(line->stream);
        while (left > 0) {
            DWORD written = 0;
            const DWORD piece = left > 0x4000 ? 0x4000u : static_cast<DWORD>(left);
            if (!WriteConsoleW(h, at, piece, &written, nullptr) || written == 0) break;
            at += written;
            left -= written;
        }
    } else {
        const int fd = descriptor_of(line->stream);
        if (fd >= 0) write_stream_bytes(fd, line->bytes, line->used);
    }
    line->used = 0;
}

// A piece for a console window, as UTF-16 with CR LF line ends; a piece
// that is no text in its code page is read loosely rather than lost.
void append_wide(ConsoleLine* line, const char* bytes, std::size_t count, UINT code_page) {
    constexpr std::size_t kRoom = sizeof line->bytes / sizeof(wchar_t);
    while (count > 0) {
        // Pieces of at most a quarter of the room, cut between characters:
        // found from the piece's start, since a trail byte may also be one
        // that leads elsewhere.
        std::size_t part = count;
        if (count > kRoom / 4) {
            part = 0;
            while (true) {
                const std::size_t step = IsDBCSLeadByteEx(code_page, static_cast<BYTE>(bytes[part])) ? 2 : 1;
                if (part + step > kRoom / 4) break;
                part += step;
            }
        }
        wchar_t wide[kRoom / 4];
        const int length = static_cast<int>(part);
        int wide_length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes, length, wide, kRoom / 4);
        if (wide_length <= 0) wide_length = MultiByteToWideChar(code_page, 0, bytes, length, wide, kRoom / 4);
        for (int i = 0; i < wide_length; ++i) {
            if (line->used / sizeof(wchar_t) + 2 > kRoom) flush_line(line);
            wchar_t* out = reinterpret_cast<wchar_t*>(line->bytes) + line->used / sizeof(wchar_t);
            std::size_t n = 0;
            if (wide[i] == L'\n') out[n++] = L'\r';
            out[n++] = wide[i];
            line->used += n * sizeof(wchar_t);
        }
        bytes += part;
        count -= part;
    }
}

void append_bytes(ConsoleLine* line, const char* bytes, std::size_t count) {
    while (count > 0) {
        if (line->used == sizeof line->bytes) flush_line(line);
        const std::size_t room = sizeof line->bytes - line->used;
        const std::size_t part = count < room ? count : room;
        std::memcpy(line->bytes + line->used, bytes, part);
        line->used += part;
        bytes += part;
        count -= part;
    }
}

void append(ConsoleLine* line, const char* bytes, std::size_t count, UINT code_page) {
    if (line->form == kConsoleWindow) {
        append_wide(line, bytes, count, code_page);
    } else {
        append_bytes(line, bytes, count);
    }
}

void write_whole(ConsoleStream stream, const char* bytes, std::size_t count, UINT code_page) {
    ConsoleLine line;
    console_line_begin(&line, stream);
    append(&line, bytes, count, code_page);
    console_line_end(&line);
}

}  // namespace

void console_line_begin(ConsoleLine* line, ConsoleStream stream) {
    line->stream = stream;
    line->form = stream_is_console(stream) ? kConsoleWindow : kStreamBytes;
    line->used = 0;
}

// A pipe gets the Shift_JIS text as it is: the code set of a Japanese system,
// and plain ASCII for the English texts.
void console_line_text(ConsoleLine* line, const char* bytes, std::size_t count) { append(line, bytes, count, 932); }

void console_line_name(ConsoleLine* line, const char* bytes, std::size_t count) {
    append(line, bytes, count, CP_ACP);
}

void console_line_end(ConsoleLine* line) {
    if (line->used > 0) flush_line(line);
}

void console_write(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_whole(stream, bytes, count, 932);
}

void console_write_text(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_whole(stream, bytes, count, 932);
}

void console_write_name(ConsoleStream stream, const char* bytes, std::size_t count) {
    write_whole(stream, bytes, count, CP_ACP);
}

ConsoleWriteResult console_write_exact(ConsoleStream stream, const char* bytes, std::size_t count) {
    const ConsoleWriteResult none = count == 0 ? ConsoleWriteResult::written : ConsoleWriteResult::failed;
    // Past the runtime's text mode, straight to the system's handle.
    const HANDLE h = handle_of(stream);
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
