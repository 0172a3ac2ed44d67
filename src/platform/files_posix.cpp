// POSIX file I/O. Names reach the OS with their separator backslashes turned
// into slashes; errno becomes the reasons a person is told about.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/os_name_posix.h"

using posix_names::kField;
using posix_names::to_os_name;

namespace {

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
        case EPIPE: return SystemReason::pipe_closed;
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

}  // namespace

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

bool path_kind(const char* path, PathKind* kind) {
    char os_name[kField];
    if (!to_os_name(path, os_name)) return failed_because(SystemReason::name_too_long);
    struct stat st;
    if (::stat(os_name, &st) == 0) {
        *kind = S_ISDIR(st.st_mode) ? PathKind::folder : PathKind::other;
        return true;
    }
    if (errno == ENOENT) {
        *kind = PathKind::missing;
        return true;
    }
    if (errno == ENOTDIR) {
        *kind = PathKind::other;
        return true;
    }
    return failed_with(errno);
}

bool folder_create(const char* path) {
    char os_name[kField];
    if (!to_os_name(path, os_name)) return failed_because(SystemReason::name_too_long);
    // The umask decides, as for mkdir(1).
    if (::mkdir(os_name, 0777) != 0) return failed_with(errno, true);
    return true;
}

FileHandle standard_input_file() { return FileHandle{STDIN_FILENO}; }

FileHandle standard_output_file() { return FileHandle{STDOUT_FILENO}; }

bool standard_input_is_terminal() { return isatty(STDIN_FILENO) == 1; }
