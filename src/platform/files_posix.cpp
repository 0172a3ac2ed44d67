// POSIX file I/O. Names reach the OS with their separator backslashes turned
// into slashes; errno becomes the reasons a person is told about.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/file.h>

#include "platform/file_set_parts.h"
#include "platform/file_system.h"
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
        case EFBIG: return SystemReason::file_too_large;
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

bool file_open_read(const char* path, FileHandle* file, std::uint64_t* length) {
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
    if (length != nullptr) {
        if (st.st_size < 0) {
            ::close(fd);
            return failed_because(SystemReason::io_error);
        }
        *length = static_cast<std::uint64_t>(st.st_size);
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

namespace {

// Reads until count bytes are in or the file ends, going on after short
// reads and interruptions; read_some(out, wanted, done) is one call.
template <typename ReadSome>
std::int64_t read_fully(void* bytes, std::size_t count, ReadSome read_some) {
    std::size_t done = 0;
    char* out = static_cast<char*>(bytes);
    while (done < count) {
        const ssize_t n = read_some(out + done, count - done, done);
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

}  // namespace

std::int64_t file_read(FileHandle file, void* bytes, std::size_t count) {
    return read_fully(bytes, count,
                      [file](char* out, std::size_t wanted, std::size_t) { return ::read(fd_of(file), out, wanted); });
}

std::int64_t file_read_some(FileHandle file, void* bytes, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(fd_of(file), bytes, count);
        if (n >= 0) return static_cast<std::int64_t>(n);
        if (errno != EINTR) {
            failed_with(errno);
            return -1;
        }
    }
}

std::int64_t file_read_at(FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
    return read_fully(bytes, count, [file, offset](char* out, std::size_t wanted, std::size_t done) {
        return ::pread(fd_of(file), out, wanted, static_cast<off_t>(offset + done));
    });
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

bool file_identity(const char* path, FileIdentity* identity) {
    char os_name[kField];
    struct stat st;
    if (!to_os_name(path, os_name) || ::stat(os_name, &st) != 0) return false;
    identity->device = static_cast<std::uint64_t>(st.st_dev);
    identity->index = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

bool file_handle_identity(FileHandle file, FileIdentity* identity) {
    struct stat st;
    if (::fstat(fd_of(file), &st) != 0) return false;
    identity->device = static_cast<std::uint64_t>(st.st_dev);
    identity->index = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

bool file_remove(const char* path, const FileIdentity& identity) {
    char os_name[kField];
    struct stat st;
    if (!to_os_name(path, os_name)) return failed_because(SystemReason::name_too_long);
    if (::lstat(os_name, &st) != 0) return failed_with(errno);
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_dev) != identity.device ||
        static_cast<std::uint64_t>(st.st_ino) != identity.index) {
        return failed_because(SystemReason::not_regular_file);
    }
    return ::unlink(os_name) == 0 || failed_with(errno);
}

// Letter case counts: A.BMP and a.bmp are two files.
NameRule system_name_rule() { return NameRule::exact; }

// ---- Replacing a file whole -------------------------------------------------

namespace {

constexpr std::size_t kPath = REPLACEMENT_PATH_BYTES;

// The system's names for streams and processes, where a rename would swap
// the name and leave the stream behind (/dev/stdout going to a file names
// that file through /proc/self/fd/1).
bool is_system_name(const char* name) {
    return std::strncmp(name, "/dev/", 5) == 0 || std::strncmp(name, "/proc/", 6) == 0;
}

// Length of the folder part of name, its last slash included; 0 for none.
std::size_t folder_length(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash != nullptr ? static_cast<std::size_t>(slash - name) + 1 : 0;
}

// The file that the link name ends at once its symbolic links are followed
// (the last one may name nothing yet), in out; *system_name when it passes
// through the system's names. False when a name grows past kPath; a loop
// ends where the kernel ends it, and the open before found that already.
bool follow_links(const char* name, char out[kPath], bool* system_name) {
    std::strcpy(out, name);
    *system_name = is_system_name(out);
    for (int hop = 0; hop < 40 && !*system_name; ++hop) {
        struct stat st;
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char target[kPath];
        const ssize_t length = readlink(out, target, sizeof target - 1);
        if (length <= 0) return false;
        target[length] = '\0';
        if (target[0] == '/') {
            std::strcpy(out, target);
        } else {
            // A relative link is read from the link's own folder.
            const std::size_t folder = folder_length(out);
            if (folder + static_cast<std::size_t>(length) >= kPath) return false;
            std::memcpy(out + folder, target, static_cast<std::size_t>(length) + 1);
        }
        *system_name = is_system_name(out);
    }
    return true;
}

bool write_in_place(int fd, Replacement* replacement) {
    // The open was non-blocking so that a FIFO without a reader fails
    // instead of hanging; the writes block.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    replacement->file.value = fd;
    replacement->in_place = true;
    replacement->temporary[0] = '\0';
    return true;
}

// The target itself, created or truncated as any program would write it.
bool create_in_place(const char* os_name, Replacement* replacement) {
    const int fd = ::open(os_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) return failed_with(errno, true);
    std::strcpy(replacement->target, os_name);
    return write_in_place(fd, replacement);
}

// The next name for a temporary in the target's folder, drawn from the
// process, the time and a count, so that runs at the same moment draw apart
// (O_EXCL refuses a name that is taken anyway, and the next is tried).
void next_temporary_name(Replacement* replacement, std::size_t folder) {
    static std::uint64_t state = 0;
    if (state == 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        state = (static_cast<std::uint64_t>(getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec) ^
                static_cast<std::uint64_t>(now.tv_sec) ^ reinterpret_cast<std::uintptr_t>(&state);
    }
    static const char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::memcpy(replacement->temporary, replacement->target, folder);
    std::memcpy(replacement->temporary + folder, UNFINISHED_PREFIX, UNFINISHED_PREFIX_LENGTH);
    char* letters = replacement->temporary + folder + UNFINISHED_PREFIX_LENGTH;
    state = state * 6364136223846793005u + 1442695040888963407u;
    std::uint64_t draw = state >> 16;
    for (int i = 0; i < 8; ++i) {
        letters[i] = kLetters[draw % 62];
        draw /= 62;
    }
    letters[8] = '\0';
}

// Files of no name: Linux's O_TMPFILE, given their name through /proc.
// Emscripten's file system has /proc/self/fd but no such files.
#if defined(__linux__) && defined(O_TMPFILE)
#define GRIX_UNNAMED_FILES 1
bool g_unnamed_allowed = true;

// Whether an open file can be given a name through /proc, as an unnamed
// one needs.
bool proc_names_open_files() {
    static int known = -1;
    if (known < 0) known = access("/proc/self/fd", X_OK) == 0 ? 1 : 0;
    return known == 1 && g_unnamed_allowed;
}
#endif

// A file in the target's folder, as the target would be created (the umask
// applies): one of no name where the system has them, which a killed run
// cannot leave behind, else a named temporary. -1 with errno on failure.
int create_temporary(Replacement* replacement, std::size_t folder, bool named) {
#ifndef GRIX_UNNAMED_FILES
    static_cast<void>(named);
#endif
#ifdef GRIX_UNNAMED_FILES
    if (!named && proc_names_open_files()) {
        char folder_name[kPath];
        std::memcpy(folder_name, replacement->target, folder);
        std::strcpy(folder_name + folder, ".");
        const int fd = ::open(folder_name, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            replacement->unnamed = true;
            return fd;
        }
        // A file system without unnamed files, or a folder that refuses
        // them: a named one tells which.
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        next_temporary_name(replacement, folder);
        const int fd = ::open(replacement->temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file the target's name: straight away for a new file,
// else a name of its own first, which then replaces the target. The file
// stays open, since only its descriptor names it.
bool name_unnamed(Replacement* replacement) {
    char open_name[40];
    std::snprintf(open_name, sizeof open_name, "/proc/self/fd/%d", fd_of(replacement->file));
    if (!replacement->target_existed) {
        if (linkat(AT_FDCWD, open_name, AT_FDCWD, replacement->target, AT_SYMLINK_FOLLOW) == 0) return true;
        // Another run made the target meanwhile: it is replaced as any.
        if (errno != EEXIST) return failed_with(errno, true);
    }
    const std::size_t folder = folder_length(replacement->target);
    for (int attempt = 0;; ++attempt) {
        next_temporary_name(replacement, folder);
        if (linkat(AT_FDCWD, open_name, AT_FDCWD, replacement->temporary, AT_SYMLINK_FOLLOW) == 0) break;
        if (errno != EEXIST || attempt == 100) {
            replacement->temporary[0] = '\0';
            return failed_with(errno, true);
        }
    }
    if (std::rename(replacement->temporary, replacement->target) != 0) {
        failed_with(errno, true);
        ::unlink(replacement->temporary);
        replacement->temporary[0] = '\0';
        return false;
    }
    replacement->temporary[0] = '\0';
    return true;
}

}  // namespace

void file_allow_unnamed_temporaries([[maybe_unused]] bool allowed) {
#ifdef GRIX_UNNAMED_FILES
    g_unnamed_allowed = allowed;
#endif
}

bool file_replacement_begin(const char* path, Replacement* replacement) {
    return file_set_parts::begin(path, replacement, false);
}

bool file_set_parts::begin(const char* path, Replacement* replacement, bool named) {
    replacement->in_place = false;
    replacement->unnamed = false;
    replacement->target_existed = false;
    replacement->no_temporary = false;
    replacement->temporary[0] = '\0';
    replacement->target[0] = '\0';
    char os_name[kField];
    if (!to_os_name(path, os_name)) return failed_because(SystemReason::name_too_long);
    if (os_name[0] == '\0') return failed_with(ENOENT, true);

    // Opened as it would be written, without truncating it: a target that
    // may not be written, or is a folder, fails as it always did; one that
    // is no regular file is written through this descriptor. A name that
    // is a link is opened again through it, and only then followed.
    struct stat st{};
    constexpr int kWrite = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(os_name, kWrite | O_NOFOLLOW);
    const bool link = fd < 0 && errno == ELOOP;
    if (link) fd = ::open(os_name, kWrite);
    if (fd >= 0) {
        if (fstat(fd, &st) != 0) {
            const int code = errno;
            ::close(fd);
            return failed_with(code, true);
        }
        if (!S_ISREG(st.st_mode)) {
            std::strcpy(replacement->target, os_name);
            return write_in_place(fd, replacement);
        }
        ::close(fd);
        replacement->target_existed = true;
    } else if (errno != ENOENT) {
        return failed_with(errno, true);
    }

    bool system_name = is_system_name(os_name);
    if (link && !system_name && !follow_links(os_name, replacement->target, &system_name)) system_name = true;
    if (system_name) return create_in_place(os_name, replacement);
    if (!link) std::strcpy(replacement->target, os_name);
    const std::size_t folder = folder_length(replacement->target);
    if (folder + UNFINISHED_PREFIX_LENGTH + 9 > kPath) {
        replacement->no_temporary = replacement->target_existed;
        return failed_because(SystemReason::name_too_long);
    }
    const int temporary = create_temporary(replacement, folder, named);
    if (temporary < 0) {
        const int code = errno;
        replacement->temporary[0] = '\0';
        // A folder that takes no new file may still let its files be
        // written, but a file rewritten in place is lost to a full disk, a
        // size limit or a kill part way: the target is left as it is.
        replacement->no_temporary = replacement->target_existed;
        return failed_with(code, true);
    }
    if (replacement->target_existed) {
        // The owner first, since a change of owner clears the set-id bits
        // that the mode then puts back. Only the superuser may give a file
        // away; anyone else's replacement is their own, as an editor's is.
        static const uid_t user = geteuid();
        static const gid_t group = getegid();
        if (st.st_uid != user || st.st_gid != group) {
            const int given = fchown(temporary, st.st_uid, st.st_gid);
            static_cast<void>(given);
        }
        fchmod(temporary, st.st_mode & 07777);
    }
    replacement->file.value = temporary;
    return true;
}

bool file_replacement_commit(Replacement* replacement) {
    if (replacement->in_place) return file_close(replacement->file);
    if (replacement->unnamed) {
        if (!name_unnamed(replacement)) {
            file_replacement_discard(replacement);
            return false;
        }
        return file_close(replacement->file);
    }
    // A close that fails may have lost data (a full disk on NFS shows here).
    if (::close(fd_of(replacement->file)) != 0) {
        failed_with(errno);
        ::unlink(replacement->temporary);
        return false;
    }
    if (std::rename(replacement->temporary, replacement->target) != 0) {
        failed_with(errno, true);
        ::unlink(replacement->temporary);
        return false;
    }
    return true;
}

void file_replacement_discard(Replacement* replacement) {
    const SystemError kept = g_last_error;
    ::close(fd_of(replacement->file));
    if (!replacement->in_place && !replacement->unnamed && replacement->temporary[0] != '\0') {
        ::unlink(replacement->temporary);
    }
    g_last_error = kept;
}
// ---- The parts of a set's replacement ---------------------------------------

std::size_t file_set_parts::folder_length(const char* target) { return ::folder_length(target); }

// A rename into one folder cannot meet a file held open: POSIX replaces it
// all the same.
bool file_set_parts::can_replace(const char*, bool) { return true; }

bool file_set_parts::rename(const char* temporary, const char* target, bool) {
    return std::rename(temporary, target) == 0 || failed_with(errno, true);
}

void file_set_parts::remove(const char* temporary) {
    const SystemError kept = g_last_error;
    ::unlink(temporary);
    g_last_error = kept;
}

bool file_set_parts::fail(SystemReason reason) { return failed_because(reason); }

bool file_set_parts::folder_open(const char* folder, FolderLock* lock) {
    char name[kPath];
    const std::size_t length = std::strlen(folder);
    if (length + 2 > sizeof name) return false;
    std::memcpy(name, folder, length);
    std::strcpy(name + length, ".");
    // Read-only, which flock needs no more than: a folder opens no other way.
    const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    lock->value = fd;
    lock->identity = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

bool file_set_parts::folder_lock(FolderLock* lock) {
    while (flock(static_cast<int>(lock->value), LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// The close lets the lock go.
void file_set_parts::folder_close(FolderLock* lock) { ::close(static_cast<int>(lock->value)); }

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
