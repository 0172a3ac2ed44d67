// File I/O in binary mode, and the system's reason when it fails.
#pragma once

#include <cstddef>
#include <cstdint>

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
    pipe_closed,       // the program reading the pipe has closed it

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

// What a name is on disk.
enum class PathKind : std::uint8_t { missing, folder, other };

// The kind of what the name names; false when that cannot be told (a folder
// on the way that cannot be searched), with the reason kept. A name whose
// way passes through a file is missing from it: other.
bool path_kind(const char* path, PathKind* kind);

// Creates the folder; its parent must exist. False with the reason kept,
// also when the name exists already.
bool folder_create(const char* path);

// Standard input and standard output as files in binary mode, for the bytes
// of a picture piped in and of an output piped out (Windows: the runtime's
// text mode is set off for them). They are never closed. file_read takes
// the end of a pipe as the end of its data.
FileHandle standard_input_file();
FileHandle standard_output_file();

// Whether standard input is a terminal (a console window on Windows), where
// a person would have to type the picture.
bool standard_input_is_terminal();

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
