// The files as a run of conversions reaches them: a table of the few things
// it asks of a file system (what a name is, which file it is, the names a
// pattern matches, a file's bytes, a file replaced whole, a folder made),
// as Ninja's disk interface is. The platform fills it for the real disk
// (platform_file_system); tests fill it with a folder tree in memory, so
// that the rules of a run's plan are tried on every platform without a
// disk, the name rule of each system among them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"
#include "platform/name_field.h"
#include "platform/search.h"

// How a system compares the names of its files.
enum class NameRule : std::uint8_t {
    exact,       // byte for byte, as POSIX does
    case_blind,  // ASCII letters without regard to case, as Windows does
};

// The rule of this system's names.
NameRule system_name_rule();

// The name as a system of that rule compares names, so that two spellings
// it takes for one name have the same key byte for byte: "/" and "\" are
// one separator (never the second byte of a double-byte character), and
// under case_blind ASCII letters are capitals. False when it does not fit.
bool name_key(NameRule rule, const char* path, char key[NAME_KEY_BYTES]);

// Where a file's bytes go, piece by piece; write returns false when a
// piece could not be stored.
struct ByteSink {
    void* context;
    bool (*write)(void* context, const char* bytes, std::size_t count);
};

// Hands a file's bytes to the sink, in as many pieces as it likes; false
// when the sink refused one.
using FileContent = bool (*)(void* context, const ByteSink& sink);

// How a replacement ended; the system's reason for a failure is last_error's.
enum class Replaced : std::uint8_t {
    done,
    not_created,  // the file could not be begun (a missing folder, a folder of its name)
    not_written,  // a piece, the close or taking the target's place failed; the target is as it was
    no_temporary, // a regular file whose folder takes no temporary beside it: not touched
};

// One name a search yields, in the search's order; false ends the search.
using FoundName = bool (*)(void* context, const char* name);

// Every function takes the table's context first. Each failure keeps the
// system's reason for last_error, as platform/files.h's functions do.
struct FileSystem {
    void* context;
    NameRule names;
    // What the name names (platform/files.h: path_kind).
    bool (*kind)(void* context, const char* path, PathKind* kind);
    // The file the name names, its links followed; false when there is none.
    bool (*identity)(void* context, const char* path, FileIdentity* identity);
    // The entries a pattern with "*" and "?" in its last part matches, each
    // by its bare name, in the order of their names (letters folded), never
    // a temporary of an unfinished output: SearchReason::found when the
    // folder held one at least.
    SearchReason (*search)(void* context, const char* pattern, FoundName found, void* found_context);
    // A regular file opened for reading, and its length.
    bool (*open_read)(void* context, const char* path, FileHandle* file, std::uint64_t* length);
    // Up to count bytes at offset: the number delivered, or -1.
    std::int64_t (*read_at)(void* context, FileHandle file, std::uint64_t offset, void* bytes, std::size_t count);
    void (*close)(void* context, FileHandle file);
    // What content produces, as the file at path: the target takes the new
    // bytes whole or keeps its own (platform/files.h: replacing a file whole).
    Replaced (*replace)(void* context, const char* path, FileContent content, void* content_context);
    // A set of files replaced as one (platform/files.h: replacing a set of
    // files as one). set_begin makes one, null when it cannot; set_replace
    // writes a file of it as replace does, but only its temporary, last
    // putting it after the others; set_commit puts them all in their
    // targets' places (false at the first that fails, its path as given in
    // failed_path when not null); set_end removes what was not put in place
    // and frees the set.
    void* (*set_begin)(void* context);
    Replaced (*set_replace)(void* context, void* set, const char* path, FileContent content, void* content_context,
                            bool last);
    bool (*set_commit)(void* context, void* set, char failed_path[NAME_FIELD]);
    void (*set_end)(void* context, void* set);
    // The folder, whose parent exists; false also when the name exists.
    bool (*make_folder)(void* context, const char* path);
    // The name, when it is a regular file's own and names the file of
    // identity (platform/files.h: file_remove).
    bool (*remove)(void* context, const char* path, const FileIdentity* identity);
    // Why the last function of the table that failed did.
    SystemError (*last_error)(void* context);
};

// The real files, by the system's own rule of names.
const FileSystem& platform_file_system();

// The key of the name by the table's rule.
inline bool file_key(const FileSystem& files, const char* path, char key[NAME_KEY_BYTES]) {
    return name_key(files.names, path, key);
}

// A file open for reading through a table, closed when its owner goes.
class OpenedFile {
public:
    OpenedFile() = default;
    OpenedFile(OpenedFile&& other) noexcept : files_(other.files_), handle_(other.handle_) { other.files_ = nullptr; }
    OpenedFile& operator=(OpenedFile&& other) noexcept {
        if (this != &other) {
            close();
            files_ = other.files_;
            handle_ = other.handle_;
            other.files_ = nullptr;
        }
        return *this;
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile() { close(); }

    // As the table's open_read; whatever was open before is closed.
    bool open(const FileSystem& files, const char* path, std::uint64_t* length) {
        close();
        if (!files.open_read(files.context, path, &handle_, length)) return false;
        files_ = &files;
        return true;
    }
    FileHandle handle() const { return handle_; }
    void close() {
        if (files_ == nullptr) return;
        files_->close(files_->context, handle_);
        files_ = nullptr;
    }

private:
    const FileSystem* files_ = nullptr;  // null when nothing is open
    FileHandle handle_{0};
};
