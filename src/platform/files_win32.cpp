// Win32 file I/O. Names go to the ANSI functions byte for byte, so the
// system reads them in its own code page; GetLastError becomes the reasons a
// person is told about.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/io_chunk_win32.h"

using win32_io::chunk_of;

namespace {

HANDLE handle_of(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }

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
        case ERROR_NO_DATA:
        case ERROR_BROKEN_PIPE: reason = SystemReason::pipe_closed; break;
        default: break;
    }
    g_last_error = SystemError{reason, static_cast<std::int32_t>(code)};
    return false;
}

bool failed_because(SystemReason reason) {
    g_last_error = SystemError{reason, 0};
    return false;
}

}  // namespace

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
            // A pipe whose writer has gone has delivered all it will.
            if (GetLastError() == ERROR_BROKEN_PIPE) break;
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

bool path_kind(const char* path, PathKind* kind) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        *kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::folder : PathKind::other;
        return true;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
        *kind = PathKind::missing;
        return true;
    }
    // A name whose way passes through a file.
    if (code == ERROR_DIRECTORY) {
        *kind = PathKind::other;
        return true;
    }
    return failed_on(nullptr);
}

bool folder_create(const char* path) { return CreateDirectoryA(path, nullptr) != FALSE || failed_on(path); }

namespace {

// The runtime's descriptor of the stream set to binary, so that nothing
// written through it either could add a CR; the bytes go to the system's
// handle. A stream the process was started without has no descriptor.
HANDLE binary_standard_handle(FILE* stream, DWORD which) {
    std::fflush(stream);
    const int fd = _fileno(stream);
    if (fd >= 0) _setmode(fd, _O_BINARY);
    return GetStdHandle(which);
}

}  // namespace

FileHandle standard_input_file() {
    return FileHandle{reinterpret_cast<std::intptr_t>(binary_standard_handle(stdin, STD_INPUT_HANDLE))};
}

FileHandle standard_output_file() {
    return FileHandle{reinterpret_cast<std::intptr_t>(binary_standard_handle(stdout, STD_OUTPUT_HANDLE))};
}

bool standard_input_is_terminal() {
    const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}
