// Win32 file I/O. Names go to the ANSI functions byte for byte, so the
// system reads them in its own code page; GetLastError becomes the reasons a
// person is told about.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/console.h"
#include "platform/file_set_parts.h"
#include "platform/file_system.h"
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
        case ERROR_FILE_TOO_LARGE: reason = SystemReason::file_too_large; break;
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

bool file_open_read(const char* path, FileHandle* file, std::uint64_t* length) {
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
    if (length != nullptr) *length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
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

std::int64_t file_read_some(FileHandle file, void* bytes, std::size_t count) {
    DWORD n = 0;
    if (!ReadFile(handle_of(file), bytes, chunk_of(count), &n, nullptr)) {
        if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
        failed_on(nullptr);
        return -1;
    }
    return static_cast<std::int64_t>(n);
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

// ---- Telling files apart ----------------------------------------------------

bool file_identity(const char* path, FileIdentity* identity) {
    // No access asked for: the attributes alone, also of a file another
    // program holds; a folder opens only with backup semantics.
    const HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!known) return false;
    identity->device = info.dwVolumeSerialNumber;
    identity->index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

bool file_handle_identity(FileHandle file, FileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION info;
    const HANDLE h = handle_of(file);
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) return false;
    identity->device = info.dwVolumeSerialNumber;
    identity->index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

bool file_remove(const char* path, const FileIdentity& identity) {
    // The name itself, not what a link names, opened for deletion: the file
    // looked at is the file removed.
    const HANDLE h = CreateFileA(path, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                 nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed_on(path);
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) {
        CloseHandle(h);
        return failed_because(SystemReason::not_regular_file);
    }
    const std::uint64_t index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        info.dwVolumeSerialNumber != identity.device || index != identity.index) {
        CloseHandle(h);
        return failed_because(SystemReason::not_regular_file);
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool removed = SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
    if (!removed) failed_on(nullptr);
    CloseHandle(h);
    return removed;
}

// The file systems of Windows fold the case of ASCII letters (and more, which
// the identities of existing files catch).
NameRule system_name_rule() { return NameRule::case_blind; }

// ---- Replacing a file whole -------------------------------------------------

namespace {

constexpr std::size_t kPath = REPLACEMENT_PATH_BYTES;

// Length of the folder part of name, its last separator (or the colon of
// a drive) included; 0 for none.
std::size_t folder_length(const char* name) {
    std::size_t folder = 0;
    for (std::size_t i = 0; name[i] != '\0';) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (platform_is_lead_byte(c) && name[i + 1] != '\0') {
            i += 2;
            continue;
        }
        if (c == '\\' || c == '/' || (c == ':' && i == 1)) folder = i + 1;
        ++i;
    }
    return folder;
}

// The file that an open link names, as a name the ANSI functions take: the
// system gives it as \\?\C:\... or \\?\UNC\server\share\...
bool final_name_of(HANDLE h, char out[kPath]) {
    char name[kPath];
    const DWORD length = GetFinalPathNameByHandleA(h, name, static_cast<DWORD>(sizeof name), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= sizeof name) return false;
    const char* shown = name;
    if (std::strncmp(name, "\\\\?\\UNC\\", 8) == 0) {
        out[0] = '\\';
        std::strcpy(out + 1, name + 7);
        return true;
    }
    if (std::strncmp(name, "\\\\?\\", 4) == 0) shown = name + 4;
    std::strcpy(out, shown);
    return true;
}

bool write_in_place(HANDLE h, Replacement* replacement) {
    replacement->file.value = reinterpret_cast<std::intptr_t>(h);
    replacement->in_place = true;
    replacement->temporary[0] = '\0';
    return true;
}

// A name no other run picks at the same moment: the process, the time and
// a count; CREATE_NEW refuses a name that is taken, and the next is tried.
// The short name, for a path near the longest the ANSI functions take, has
// four letters of a case-blind alphabet after its prefix.
void name_temporary(const char* target, std::size_t folder, unsigned attempt, bool short_name, char out[kPath]) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint32_t mix = GetCurrentProcessId() * 2654435761u ^ GetTickCount() ^ (attempt * 40503u);
    std::memcpy(out, target, folder);
    const char* prefix = short_name ? SHORT_UNFINISHED_PREFIX : UNFINISHED_PREFIX;
    const std::size_t prefix_length = short_name ? SHORT_UNFINISHED_PREFIX_LENGTH : UNFINISHED_PREFIX_LENGTH;
    std::memcpy(out + folder, prefix, prefix_length);
    char* at = out + folder + prefix_length;
    const int letters = short_name ? 4 : 8;
    const std::uint32_t base = short_name ? 36 : 16;
    if (short_name) mix ^= mix >> 13;
    for (int i = 0; i < letters; ++i) {
        at[i] = kDigits[mix % base];
        mix /= base;
        if (short_name) mix ^= (attempt + 1) * 2246822519u;
    }
    at[letters] = '\0';
}

}  // namespace

// Windows has no files without a name: every temporary is named.
void file_allow_unnamed_temporaries(bool) {}

bool file_replacement_begin(const char* path, Replacement* replacement) {
    return file_set_parts::begin(path, replacement, true);
}

bool file_set_parts::begin(const char* path, Replacement* replacement, bool) {
    replacement->in_place = false;
    replacement->unnamed = false;
    replacement->target_existed = false;
    replacement->no_temporary = false;
    replacement->temporary[0] = '\0';
    replacement->target[0] = '\0';
    const std::size_t length = std::strlen(path);
    if (length >= kPath) return failed_because(SystemReason::name_too_long);

    // Opened as it would be written, without truncating it: a target that
    // may not be written (read-only, held by another program) or is a
    // folder fails as it always did; one that is no file on a disk (NUL,
    // CON, a pipe) is written through this handle.
    const HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return failed_on(path);
        std::strcpy(replacement->target, path);
    } else {
        if (GetFileType(h) != FILE_TYPE_DISK) {
            std::strcpy(replacement->target, path);
            return write_in_place(h, replacement);
        }
        // A symbolic link keeps its place; the file it names is replaced.
        const DWORD attributes = GetFileAttributesA(path);
        const bool link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (!link || !final_name_of(h, replacement->target)) std::strcpy(replacement->target, path);
        CloseHandle(h);
        replacement->target_existed = true;
    }

    const std::size_t folder = folder_length(replacement->target);
    const bool short_name = folder + UNFINISHED_PREFIX_LENGTH + 8 > LONGEST_WINDOWS_PATH;
    if (folder + SHORT_TEMPORARY_NAME_BYTES > LONGEST_WINDOWS_PATH) {
        replacement->no_temporary = true;
        return failed_because(SystemReason::name_too_long);
    }
    HANDLE temporary = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && temporary == INVALID_HANDLE_VALUE; ++attempt) {
        name_temporary(replacement->target, folder, attempt, short_name, replacement->temporary);
        temporary = CreateFileA(replacement->temporary, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (temporary == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    if (temporary == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        replacement->temporary[0] = '\0';
        // A folder that takes no new file may still let its files be
        // written, but a file rewritten in place is lost to a full disk or
        // a kill part way: the target is left as it is.
        replacement->no_temporary = replacement->target_existed;
        SetLastError(code);
        return failed_on(nullptr);
    }
    replacement->file.value = reinterpret_cast<std::intptr_t>(temporary);
    return true;
}

bool file_replacement_commit(Replacement* replacement) {
    const HANDLE h = handle_of(replacement->file);
    if (replacement->in_place) return file_close(replacement->file);
    if (!CloseHandle(h)) {
        failed_on(nullptr);
        DeleteFileA(replacement->temporary);
        return false;
    }
    if (!file_set_parts::can_replace(replacement->target, replacement->target_existed) ||
        !file_set_parts::rename(replacement->temporary, replacement->target, replacement->target_existed)) {
        file_set_parts::remove(replacement->temporary);
        return false;
    }
    return true;
}

// A target another program holds open without letting it be deleted cannot
// be replaced, and Wine's ReplaceFile, finding so, leaves its own empty
// rfXXXX.tmp behind: the target is asked for the access a replacement
// takes first, and refused here instead.
bool file_set_parts::can_replace(const char* target, bool target_existed) {
    if (!target_existed) return true;
    const HANDLE h = CreateFileA(target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // A target gone meanwhile is simply taken.
        return GetLastError() == ERROR_FILE_NOT_FOUND || failed_on(nullptr);
    }
    CloseHandle(h);
    return true;
}

namespace {

// The empty rfXXXX.tmp that Wine's ReplaceFile makes beside the target and
// leaves when the target is taken meanwhile (after can_replace asked):
// those of the folder written since the call began, or a moment before
// it, since a file system may keep coarser times than the clock's.
void remove_replace_files(const char* target, const FILETIME& since) {
    const std::size_t folder = folder_length(target);
    char pattern[kPath];
    if (folder + 9 >= sizeof pattern) return;
    std::memcpy(pattern, target, folder);
    std::strcpy(pattern + folder, "rf*.tmp");
    ULARGE_INTEGER earliest;
    earliest.LowPart = since.dwLowDateTime;
    earliest.HighPart = since.dwHighDateTime;
    earliest.QuadPart -= 20000000;  // two seconds, in 100 ns
    FILETIME from;
    from.dwLowDateTime = earliest.LowPart;
    from.dwHighDateTime = earliest.HighPart;
    WIN32_FIND_DATAA data;
    const HANDLE search = FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const bool empty = data.nFileSizeHigh == 0 && data.nFileSizeLow == 0;
        if (!empty || CompareFileTime(&data.ftLastWriteTime, &from) < 0) continue;
        char name[kPath];
        if (folder + std::strlen(data.cFileName) >= sizeof name) continue;
        std::memcpy(name, target, folder);
        std::strcpy(name + folder, data.cFileName);
        DeleteFileA(name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
}

}  // namespace

bool file_set_parts::rename(const char* temporary, const char* target, bool target_existed) {
    // ReplaceFile keeps what the target had besides its bytes (attributes,
    // security, its creation time); a target that went away meanwhile is
    // simply taken.
    BOOL moved = FALSE;
    bool move = !target_existed;
    if (target_existed) {
        // Full names: Wine's ReplaceFile takes a bare name's folder for
        // none (ERROR_DIRECTORY).
        char full_target[kPath];
        char full_temporary[kPath];
        const DWORD target_length = GetFullPathNameA(target, sizeof full_target, full_target, nullptr);
        const DWORD temporary_length = GetFullPathNameA(temporary, sizeof full_temporary, full_temporary, nullptr);
        // Full names past the longest path are taken as given.
        const bool full = target_length > 0 && target_length <= LONGEST_WINDOWS_PATH && temporary_length > 0 &&
                          temporary_length <= LONGEST_WINDOWS_PATH;
        FILETIME began;
        GetSystemTimeAsFileTime(&began);
        moved = ReplaceFileA(full ? full_target : target, full ? full_temporary : temporary, nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        move = !moved && GetLastError() == ERROR_FILE_NOT_FOUND;
        if (!moved && !move) {
            const DWORD code = GetLastError();
            remove_replace_files(target, began);
            SetLastError(code);
        }
    }
    if (move) moved = MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING);
    return moved != FALSE || failed_on(nullptr);
}

void file_set_parts::remove(const char* temporary) {
    const SystemError kept = g_last_error;
    DeleteFileA(temporary);
    g_last_error = kept;
}

bool file_set_parts::fail(SystemReason reason) { return failed_because(reason); }

std::size_t file_set_parts::folder_length(const char* target) { return ::folder_length(target); }

bool file_set_parts::folder_open(const char* folder, FolderLock* lock) {
    const HANDLE h = CreateFileA(folder[0] != '\0' ? folder : ".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(h, &info) != FALSE;
    CloseHandle(h);
    if (!known) return false;
    lock->identity.device = info.dwVolumeSerialNumber;
    lock->identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    lock->value = 0;
    return true;
}

// A folder takes no byte-range lock, so the lock is a mutex of the
// folder's name among all sessions (else this one's); a run killed while
// holding it leaves it abandoned, which the next wait takes as its own.
bool file_set_parts::folder_lock(FolderLock* lock) {
    char name[96];
    HANDLE mutex = nullptr;
    for (const char* space : {"Global\\", "Local\\"}) {
        std::snprintf(name, sizeof name, "%sgrix-folder-%08llx-%016llx", space,
                      static_cast<unsigned long long>(lock->identity.device),
                      static_cast<unsigned long long>(lock->identity.index));
        mutex = CreateMutexA(nullptr, FALSE, name);
        if (mutex != nullptr) break;
    }
    if (mutex == nullptr) return false;
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return false;
    }
    lock->value = reinterpret_cast<std::intptr_t>(mutex);
    return true;
}

void file_set_parts::folder_close(FolderLock* lock) {
    if (lock->value == 0) return;
    const HANDLE mutex = reinterpret_cast<HANDLE>(lock->value);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    lock->value = 0;
}

void file_replacement_discard(Replacement* replacement) {
    const SystemError kept = g_last_error;
    CloseHandle(handle_of(replacement->file));
    if (!replacement->in_place && replacement->temporary[0] != '\0') DeleteFileA(replacement->temporary);
    g_last_error = kept;
}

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
