// The console and the locale behind it: the code page that names are read
// in, the language a person reads, and how texts reach a terminal, a pipe or
// a file.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Code page -----------------------------------------------------------

// Reads the system's multibyte code page once; call at start-up.
void platform_init();

// The active code page: 932 for Shift_JIS, 0 for one without lead bytes
// (on Windows, whatever GetACP gave).
std::uint32_t platform_code_page();

// For tests: replaces the active code page.
void platform_set_code_page(std::uint32_t code_page);

bool platform_is_lead_byte(unsigned char byte);

// ---- Console -------------------------------------------------------------

enum class ConsoleStream { output, error };

// The language a person at this console reads: Japanese when the locale's
// messages are Japanese (LC_ALL, LC_MESSAGES or LANG) or its code set is
// Shift_JIS, English otherwise (the C locale among them). Read at
// platform_init.
enum class MessageLanguage { japanese, english };
MessageLanguage platform_message_language();

// For tests: replaces the language platform_init found.
void platform_set_message_language(MessageLanguage language);

// Whether the stream is a terminal (a console window on Windows), where a
// person reads it, rather than a pipe or a file. Asked of the system once a
// run, at the first call after platform_init.
bool console_is_terminal(ConsoleStream stream);

// Whether the stream gets the converter's exact bytes: its Japanese texts in
// Shift_JIS, CR LF on standard output. So do a pipe and a file on Windows,
// where the converter comes from, and on POSIX under a locale whose code set
// is Shift_JIS (ja_JP.SJIS), for the scripts that compare those bytes.
// Elsewhere (a terminal, a console window, a POSIX pipe under any other
// locale) a message is in the locale's language and code set.
bool console_keeps_exact_bytes(ConsoleStream stream);

// Whether the stream gets the converter's own texts of the statuses, which
// are not always true of the run (its "2BIT-PGD" for a sprite): where it
// keeps the exact bytes, and in a Windows console window, which shows the
// texts as it always has. Elsewhere the Japanese texts say what holds.
bool console_keeps_converter_texts(ConsoleStream stream);

// Writes the Shift_JIS text as the stream takes a message. Where it keeps the
// exact bytes, they go out as they are, every line feed on standard output
// as CR LF (on Windows standard error's too). On POSIX everywhere else the
// text is converted to the locale's code set where that can be done, with
// plain line feeds (a terminal adds its own carriage return).
void console_write(ConsoleStream stream, const char* bytes, std::size_t count);

// A Shift_JIS text for a person (a diagnostic, a warning, --help): on POSIX
// converted to the locale's code set wherever the stream goes, a pipe
// included, since make and IDEs show it to a person; bytes the code set
// cannot hold go out as they are. Line ends as console_write.
void console_write_text(ConsoleStream stream, const char* bytes, std::size_t count);

// A file name, bytes in the system's code page: never converted as a text
// of ours would be (a console window gets it through the system's code
// page). Line ends as console_write.
void console_write_name(ConsoleStream stream, const char* bytes, std::size_t count);

// ---- Lines ---------------------------------------------------------------

// A line for a stream (or a few lines), gathered whole and written with one
// call, so that it costs one system call and the lines of two processes on
// one stream never mix. Its pieces are texts of ours, which reach the stream
// as console_write_text has them, and names, as console_write_name has
// them; line ends as console_write. A line longer than the room goes out in
// more than one call, whole all the same.
inline constexpr std::size_t CONSOLE_LINE_BYTES = 8192;

struct ConsoleLine {
    ConsoleStream stream;
    std::uint8_t form;  // how the stream takes its bytes, as console_line_begin found it
    std::size_t used;
    alignas(8) char bytes[CONSOLE_LINE_BYTES];
};

void console_line_begin(ConsoleLine* line, ConsoleStream stream);
void console_line_text(ConsoleLine* line, const char* bytes, std::size_t count);
// The name's bytes go as they are: a caller shows its control bytes first
// (common/name_text.h).
void console_line_name(ConsoleLine* line, const char* bytes, std::size_t count);
// Writes what the line holds.
void console_line_end(ConsoleLine* line);

// The width in columns of the terminal (console window) behind the stream;
// false when it is no terminal or does not tell its width.
bool console_terminal_columns(ConsoleStream stream, int* columns);

// ---- Raw console output --------------------------------------------------

enum class ConsoleWriteResult { written, reader_gone, failed };

// Writes the bytes exactly as given, with no line-end or code-set change
// (a terminal drawing, already UTF-8). reader_gone when the stream is a pipe
// whose reader has closed it (`| head -1`), which is no failure of the
// writer; failed when the bytes could not all go out for another reason.
ConsoleWriteResult console_write_exact(ConsoleStream stream, const char* bytes, std::size_t count);
