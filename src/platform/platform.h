// The thin layer between grix and the operating system: console, code page,
// directory search and file I/O. One implementation file per platform.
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
// person reads it, rather than a pipe or a file.
bool console_is_terminal(ConsoleStream stream);

// Writes the Shift_JIS text with every line feed as CR LF, on both streams.
// A POSIX terminal gets plain line feeds instead, since it adds its own
// carriage return, and the text converted to its locale's code set where that
// can be done; anything else gets the bytes as they are.
void console_write(ConsoleStream stream, const char* bytes, std::size_t count);

// A Shift_JIS text for a person on standard error (a diagnostic, a warning):
// converted to the locale's code set wherever the stream goes, a pipe
// included, since make and IDEs show it to a person; bytes the code set
// cannot hold go out as they are. Line ends as console_write.
void console_write_text(ConsoleStream stream, const char* bytes, std::size_t count);

// A file name, bytes in the system's code page: never converted as a text
// of ours would be (a console window gets it through the system's code
// page). Line ends as console_write.
void console_write_name(ConsoleStream stream, const char* bytes, std::size_t count);

// The width in columns of the terminal (console window) behind the stream;
// false when it is no terminal or does not tell its width.
bool console_terminal_columns(ConsoleStream stream, int* columns);

// ---- Command line ----------------------------------------------------------

// Whether an argument that begins with "/" is an option argument. On Windows
// it always is. On POSIX names begin with "/" too, so one that holds a
// further "/" or a "." (/home/me/a.bmp, /a.bmp) is a name, and the rest
// (/s, /1r, /?) are options as everywhere.
bool platform_slash_starts_option(const char* argument);

// ---- Directory search ----------------------------------------------------

enum class SearchReason { found, no_entry, no_memory, other };

struct DirSearch;  // owned by the platform

// Begins a search on a pattern whose last component may hold "*" and "?".
// On found, *search is live and name holds the first entry's bare name.
SearchReason dir_search_begin(const char* pattern, DirSearch** search, char name[260]);

// The next entry's bare name, or false at the end.
bool dir_search_next(DirSearch* search, char name[260]);

void dir_search_end(DirSearch* search);

// ---- Files ---------------------------------------------------------------

// Why a file function failed, in the few kinds a person is told about.
enum class SystemReason : std::uint8_t {
    unknown,           // some other reason; SystemError's code says which
    no_such_file,
    no_such_folder,    // a folder of the path is missing or is not a folder
    access_denied,
    is_folder,         // the name is a folder
    not_regular_file,  // a device, a pipe, a socket
    no_space,
    read_only,         // a file system mounted or a medium made read-only
    name_too_long,
    too_many_open,
    no_memory,
    io_error,
    in_use,            // another program holds the file (Windows)

    count,  // not a reason: the number of them, for the tables' tests
};

struct SystemError {
    SystemReason reason;
    std::int32_t code;  // errno on POSIX, GetLastError on Windows
};

// Why the last file function that failed did (file_open_read, file_length,
// file_read, file_read_at, file_create, file_write_all, file_close). A
// success leaves it.
SystemError file_last_error();

struct FileHandle {
    std::intptr_t value;
};

// Opens an existing regular file read-only, in binary mode.
bool file_open_read(const char* path, FileHandle* file);

// The length of an open file; false when it cannot be taken.
bool file_length(FileHandle file, std::uint64_t* length);

// Reads up to count bytes, going on after short reads; returns the number
// delivered, or -1 on an error.
std::int64_t file_read(FileHandle file, void* bytes, std::size_t count);

// The same from a position of the file, without moving on from where
// file_read stands: a reader that takes a file in pieces.
std::int64_t file_read_at(FileHandle file, std::uint64_t offset, void* bytes, std::size_t count);

// Creates, or truncates, a file for writing in binary mode.
bool file_create(const char* path, FileHandle* file);

// Writes all count bytes, going on after short writes; false when it cannot.
bool file_write_all(FileHandle file, const void* bytes, std::size_t count);

// Closes the file; false when the close reports an error (data not stored).
bool file_close(FileHandle file);

// ---- Owners ----------------------------------------------------------------

// An open file, closed when its owner goes. A writer closes it itself and
// looks at the result, since a close that fails may have lost data.
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept : handle_(other.handle_), open_(other.open_) { other.open_ = false; }
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_;
            open_ = other.open_;
            other.open_ = false;
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(); }

    // As file_open_read and file_create; whatever was open before is closed.
    bool open_read(const char* path) {
        close();
        return take(file_open_read(path, &handle_));
    }
    bool create(const char* path) {
        close();
        return take(file_create(path, &handle_));
    }

    FileHandle handle() const { return handle_; }

    // True when nothing is open or the close succeeded.
    bool close() {
        if (!open_) return true;
        open_ = false;
        return file_close(handle_);
    }

private:
    bool take(bool opened) {
        open_ = opened;
        return opened;
    }
    FileHandle handle_{0};
    bool open_ = false;
};

// A directory search, ended when its owner goes.
class DirectorySearch {
public:
    DirectorySearch() = default;
    DirectorySearch(DirectorySearch&& other) noexcept : search_(other.search_) { other.search_ = nullptr; }
    DirectorySearch& operator=(DirectorySearch&& other) noexcept {
        if (this != &other) {
            dir_search_end(search_);
            search_ = other.search_;
            other.search_ = nullptr;
        }
        return *this;
    }
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;
    ~DirectorySearch() { dir_search_end(search_); }

    // As dir_search_begin; a search begun before is ended first.
    SearchReason begin(const char* pattern, char name[260]) {
        dir_search_end(search_);
        search_ = nullptr;
        return dir_search_begin(pattern, &search_, name);
    }
    bool next(char name[260]) { return dir_search_next(search_, name); }

private:
    DirSearch* search_ = nullptr;
};

// ---- Raw console output --------------------------------------------------

enum class ConsoleWriteResult { written, reader_gone, failed };

// Writes the bytes exactly as given, with no line-end or code-set change
// (a terminal drawing, already UTF-8). reader_gone when the stream is a pipe
// whose reader has closed it (`| head -1`), which is no failure of the
// writer; failed when the bytes could not all go out for another reason.
ConsoleWriteResult console_write_exact(ConsoleStream stream, const char* bytes, std::size_t count);

// ---- Memory --------------------------------------------------------------

// A large buffer that is about to be filled whole: back it with large pages
// where the system offers them, so that filling it takes far fewer page
// faults (a 64 MiB picture otherwise takes 16,384 of them). Never changes
// what the buffer holds; a hint that cannot be given is dropped.
void memory_hint_fill_whole(void* bytes, std::size_t size);
