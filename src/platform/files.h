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
    file_too_large,    // past the process's file size limit (ulimit -f) or the file system's
    pipe_closed,       // the program reading the pipe has closed it

    count,  // not a reason: the number of them, for the tables' tests
};

struct SystemError {
    SystemReason reason;
    std::int32_t code;  // errno on POSIX, GetLastError on Windows
};

// Why the last file function that failed did (file_open_read, file_length,
// file_read, file_read_at, file_write_all, file_close and the
// replacement's). A success leaves it.
SystemError file_last_error();

struct FileHandle {
    std::intptr_t value;
};

// Opens an existing regular file read-only, in binary mode; its length in
// *length when asked, from the look that told it a regular file.
bool file_open_read(const char* path, FileHandle* file, std::uint64_t* length = nullptr);

// The length of an open file; false when it cannot be taken.
bool file_length(FileHandle file, std::uint64_t* length);

// Reads up to count bytes, going on after short reads; returns the number
// delivered, or -1 on an error.
std::int64_t file_read(FileHandle file, void* bytes, std::size_t count);

// Reads what the file has to give now, at least one byte and up to count:
// the number delivered, 0 at its end (a pipe whose writer has gone), or -1
// on an error. A pipe's first bytes are had so without waiting for more.
std::int64_t file_read_some(FileHandle file, void* bytes, std::size_t count);

// The same from a position of the file, without moving on from where
// file_read stands: a reader that takes a file in pieces.
std::int64_t file_read_at(FileHandle file, std::uint64_t offset, void* bytes, std::size_t count);

// Writes all count bytes, going on after short writes; false when it cannot.
bool file_write_all(FileHandle file, const void* bytes, std::size_t count);

// Closes the file; false when the close reports an error (data not stored).
bool file_close(FileHandle file);

// ---- Telling files apart ---------------------------------------------------

// What makes a file itself, whatever name reaches it: device and inode on
// POSIX, volume and file index on Windows.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t index;
};

// The identity of the file that path names, its links followed; false when
// there is none (no such file) or it cannot be taken.
bool file_identity(const char* path, FileIdentity* identity);

// The identity of an open file (standard input redirected from one); false
// when it has none to take.
bool file_handle_identity(FileHandle file, FileIdentity* identity);

// Removes the name when it is a regular file's own (no link, no folder,
// no device) and that file is still the one of identity, so that a name
// that came to stand for another file since it was looked at is left
// alone; false otherwise, with the reason for file_last_error.
bool file_remove(const char* path, const FileIdentity& identity);

// The size of a name key, its terminating zero included.
inline constexpr std::size_t NAME_KEY_BYTES = 260;

// ---- Replacing a file whole -----------------------------------------------
// Every output is written this way, so that a failure never leaves half a
// file: the bytes go to a temporary file in the target's folder, which takes
// the target's place, by a rename, only once every byte is stored and the
// file is closed. On any failure the temporary is removed and the target
// keeps its bytes and its time stamp; a reader, another run among them,
// sees the old file or the new one whole. The bytes are not forced to the
// disk (no fsync, as compilers do not): a flush per file costs a disk's
// round trip, 1 to 3 ms on the machine of the benchmarks, fifty times the
// conversion of an icon. A target that exists keeps its
// permission bits; a symbolic link to a regular file keeps the link and
// replaces the file it names. A target that is no regular file (a FIFO, a
// device, a terminal, or a link to one; on POSIX also any name under /dev or
// /proc, such as /dev/stdout) is written in place. A regular file is never
// written in place: when its folder takes no new file, it is not replaced
// at all, since a failure part way would leave it cut short.

// Every temporary begins with this. The name holds no dot, so that no
// pattern grix completes matches it (a pattern without an extension gets
// ".bmp"), and the searches pass over it, since "*.*" matches every name on
// Windows. A temporary remains only after a process was killed; on Linux
// a single file has no name at all until it is complete, where the file
// system allows it (the files of a set have names: see below).
inline constexpr char UNFINISHED_PREFIX[] = "grix-unfinished-";
inline constexpr std::size_t UNFINISHED_PREFIX_LENGTH = sizeof UNFINISHED_PREFIX - 1;

// Windows: the ANSI functions grix calls take a path of at most
// LONGEST_WINDOWS_PATH bytes (a long-path prefix does not apply to them),
// so a temporary beside a target whose path is near that takes a short
// name of SHORT_TEMPORARY_NAME_BYTES, this prefix and four letters, which
// the searches pass over as well. A target of a shorter name in a path of
// that length has no room for any temporary and is not written.
inline constexpr char SHORT_UNFINISHED_PREFIX[] = "grix~";
inline constexpr std::size_t SHORT_UNFINISHED_PREFIX_LENGTH = sizeof SHORT_UNFINISHED_PREFIX - 1;
inline constexpr std::size_t SHORT_TEMPORARY_NAME_BYTES = SHORT_UNFINISHED_PREFIX_LENGTH + 4;
inline constexpr std::size_t LONGEST_WINDOWS_PATH = 259;

// Room for the names of a replacement, which may be longer than the name
// given once a link is followed.
inline constexpr std::size_t REPLACEMENT_PATH_BYTES = 4096;

struct Replacement {
    FileHandle file;
    bool in_place;     // the target itself is written
    bool unnamed;      // a file of no name until the commit (Linux's O_TMPFILE)
    bool target_existed;
    // Set when begin failed because the folder of an existing regular
    // target took no temporary, or the path left no room for one
    // (SystemReason::name_too_long): the target was not touched.
    bool no_temporary;
    char temporary[REPLACEMENT_PATH_BYTES];  // empty when in place or unnamed
    char target[REPLACEMENT_PATH_BYTES];     // what the temporary replaces
};

// Opens the file that will replace path, in binary mode: false when it
// cannot be created (a missing folder, a folder in the way, a target that
// may not be written). Every file the programs write goes through it.
bool file_replacement_begin(const char* path, Replacement* replacement);

// Closes the file and puts it in the target's place. False when either
// fails; the temporary is gone then, the target as it was. In place, only
// the close.
bool file_replacement_commit(Replacement* replacement);

// Closes the file and removes the temporary; the target stays as it was.
// The reason of the failure before it is kept.
void file_replacement_discard(Replacement* replacement);

// For tests: whether a replacement may be a file of no name (on by
// default where the system has them), so that the named temporaries can
// be tried on any system.
void file_allow_unnamed_temporaries(bool allowed);

// A replacement, discarded when its owner goes without committing it.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() { discard(); }

    bool begin(const char* path) {
        discard();
        open_ = file_replacement_begin(path, &replacement_);
        return open_;
    }
    FileHandle handle() const { return replacement_.file; }
    // Of a begin that failed: whether the folder took no temporary.
    bool no_temporary() const { return replacement_.no_temporary; }
    bool commit() {
        if (!open_) return false;
        open_ = false;
        return file_replacement_commit(&replacement_);
    }
    void discard() {
        if (!open_) return;
        open_ = false;
        file_replacement_discard(&replacement_);
    }

private:
    Replacement replacement_{};
    bool open_ = false;
};
// ---- Replacing a set of files as one ---------------------------------------
// The files of one input that belong together (a C source and its header, a
// sheet's frames and what lists them) are each written to a named temporary
// in its target's folder, closed as soon as it is written, and renamed into
// place only once every one is whole: those kept as last after the others,
// each group in the order kept. A failure before the renames leaves every
// old file as it was and no temporary. Named temporaries rather than files
// of no name, since only an open descriptor names those: a set of 65,536
// frames holds one descriptor at a time.
//
// The renames of two runs into one folder wait for each other, so that no
// pair is left half of one run and half of another: a lock on the folder
// itself (flock of the folder on POSIX; on Windows a mutex named by the
// folder's volume and index), which the system lets go when a run is killed
// and which leaves no file behind. Folders are locked in the order of their
// identities, so two runs never wait on each other. Where a folder cannot be
// locked (a file system without locks) the renames go on without it.

struct FileSet {
    // Each member: a flag byte, then the path given, its target and its
    // temporary, each ending in a zero. Grown as members are kept.
    char* entries;
    std::size_t used;
    std::size_t capacity;
};

// Begins a member: as file_replacement_begin, but a temporary always has a
// name.
bool file_set_begin(FileSet* set, const char* path, Replacement* replacement);

// Closes the member's file, begun for path, and keeps it for the commit;
// last puts it after
// the others. A target written in place (a FIFO, a device) is done with
// its close. False when the close fails or the set cannot grow
// (SystemReason::no_memory); the temporary is removed then.
bool file_set_keep(FileSet* set, const char* path, Replacement* replacement, bool last);

// Renames every member kept into place. False at the first that fails, with
// its reason kept and its path as given in failed_path (NAME_FIELD bytes,
// when not null); the temporaries not renamed are removed.
bool file_set_commit(FileSet* set, char* failed_path);

// Removes the temporaries of the members not renamed and frees the set,
// which is empty again.
void file_set_discard(FileSet* set);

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

// A file open for reading, closed when its owner goes. (Files are written
// through ReplacingFile, whose commit looks at the close.)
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

    // As file_open_read; whatever was open before is closed.
    bool open_read(const char* path, std::uint64_t* length = nullptr) {
        close();
        return take(file_open_read(path, &handle_, length));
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
