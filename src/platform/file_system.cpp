// The table of the real files, filled from the platform's own functions, so
// that a run reaching files through it does what it did calling them.
#include "platform/file_system.h"

#include <cstdlib>

namespace {

// The context is ignored here and in the other functions of the table, which is built with a null
// one; what a set needs between calls travels in its own pointer.
bool real_kind(void*, const char* path, PathKind* kind) { return path_kind(path, kind); }

bool real_identity(void*, const char* path, FileIdentity* identity) { return file_identity(path, identity); }

// The first name comes from begin, so found is called before next. A found that returns false ends
// the search, and the result is still SearchReason::found. One buffer serves all the names, so
// found must copy a name it wants to keep.
SearchReason real_search(void*, const char* pattern, FoundName found, void* found_context) {
    DirectorySearch search;
    char name[NAME_FIELD];
    const SearchReason reason = search.begin(pattern, name);
    if (reason != SearchReason::found) return reason;
    while (found(found_context, name) && search.next(name)) {
    }
    return SearchReason::found;
}

bool real_open_read(void*, const char* path, FileHandle* file, std::uint64_t* length) {
    return file_open_read(path, file, length);
}

std::int64_t real_read_at(void*, FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
    return file_read_at(file, offset, bytes, count);
}

void real_close(void*, FileHandle file) { file_close(file); }

// An empty piece counts as written without a call to file_write_all. The context must be the
// ReplacingFile that real_replace puts in the sink.
bool write_replacement(void* context, const char* bytes, std::size_t count) {
    return count == 0 || file_write_all(static_cast<const ReplacingFile*>(context)->handle(), bytes, count);
}

// The same for a file of a set, where the sink carries the address of a bare FileHandle.
bool write_handle(void* context, const char* bytes, std::size_t count) {
    return count == 0 || file_write_all(*static_cast<const FileHandle*>(context), bytes, count);
}

Replaced real_replace(void*, const char* path, FileContent content, void* content_context) {
    ReplacingFile file;
    if (!file.begin(path)) return file.no_temporary() ? Replaced::no_temporary : Replaced::not_created;
    // The temporary goes with its owner; the reason of the failure stays.
    if (!content(content_context, ByteSink{&file, write_replacement})) return Replaced::not_written;
    // A close or a rename that fails is a failed write too, and the target
    // stays as it was.
    return file.commit() ? Replaced::done : Replaced::not_written;
}

// malloc gives raw memory, so the empty FileSet is assigned before use. The caller owns the result
// and gives it back through real_set_end.
void* real_set_begin(void*) {
    auto* set = static_cast<FileSet*>(std::malloc(sizeof(FileSet)));
    if (set != nullptr) *set = FileSet{};
    return set;
}

// Done means the file is written and kept; a member waiting in the set reaches its target only at
// real_set_commit. A bare Replacement has no owner to clean up after it, so refused content is
// discarded by hand, while file_set_keep takes over from there.
Replaced real_set_replace(void*, void* set, const char* path, FileContent content, void* content_context, bool last) {
    FileSet* files = static_cast<FileSet*>(set);
    Replacement replacement{};
    if (!file_set_begin(files, path, &replacement)) {
        return replacement.no_temporary ? Replaced::no_temporary : Replaced::not_created;
    }
    FileHandle handle = replacement.file;
    if (!content(content_context, ByteSink{&handle, write_handle})) {
        file_replacement_discard(&replacement);
        return Replaced::not_written;
    }
    return file_set_keep(files, path, &replacement, last) ? Replaced::done : Replaced::not_written;
}

// Leaves the set empty but still allocated, so real_set_end is due after a failed commit as well
// as a successful one.
bool real_set_commit(void*, void* set, char failed_path[NAME_FIELD]) {
    return file_set_commit(static_cast<FileSet*>(set), failed_path);
}

// Called without a commit, this drops the whole set; after one, the discard finds nothing and only
// the FileSet is freed. The set must not be null, as the discard reads it at once.
void real_set_end(void*, void* set) {
    file_set_discard(static_cast<FileSet*>(set));
    std::free(set);
}

bool real_make_folder(void*, const char* path) { return folder_create(path); }

// The identity is dereferenced here, so it must not be null.
bool real_remove(void*, const char* path, const FileIdentity* identity) { return file_remove(path, *identity); }

SystemError real_last_error(void*) { return file_last_error(); }

}  // namespace

// Built on the first call and shared from then on. The values are matched by position, so they
// must follow the order of FileSystem's members.
const FileSystem& platform_file_system() {
    static const FileSystem files{nullptr,        system_name_rule(), real_kind,        real_identity,
                                  real_search,    real_open_read,     real_read_at,     real_close,
                                  real_replace,   real_set_begin,     real_set_replace, real_set_commit,
                                  real_set_end,   real_make_folder,   real_remove,      real_last_error};
    return files;
}
