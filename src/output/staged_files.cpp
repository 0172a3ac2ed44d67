/*
 * Wraps a FileSystem in a second table that behaves the same except for replace, which adds the
 * file to one set opened by the constructor. Writers are given files() and need not know about the
 * set. commit puts the set in place, and the destructor ends it whether or not commit ran. The
 * table under it is held by pointer, so it must outlive the StagedFiles.
 */
#include "output/staged_files.h"

#include "common/whole_file.h"
#include "output/output_writers.h"

// The functions behind the table, gathered in a struct so that one friend declaration opens
// under_, set_ and last_ to them. Each gets the StagedFiles as its context and has to call the
// lower table with that table's own context, never with the one it was given.
struct StagedTable {
    static StagedFiles& staged(void* context) { return *static_cast<StagedFiles*>(context); }
    static const FileSystem& under(void* context) { return *staged(context).under_; }

    static bool kind(void* context, const char* path, PathKind* kind) {
        return under(context).kind(under(context).context, path, kind);
    }
    static bool identity(void* context, const char* path, FileIdentity* identity) {
        return under(context).identity(under(context).context, path, identity);
    }
    static SearchReason search(void* context, const char* pattern, FoundName found, void* found_context) {
        return under(context).search(under(context).context, pattern, found, found_context);
    }
    static bool open_read(void* context, const char* path, FileHandle* file, std::uint64_t* length) {
        return under(context).open_read(under(context).context, path, file, length);
    }
    static std::int64_t read_at(void* context, FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
        return under(context).read_at(under(context).context, file, offset, bytes, count);
    }
    static void close(void* context, FileHandle file) { under(context).close(under(context).context, file); }
    // Every file replaced through the table joins the set.
    static Replaced replace(void* context, const char* path, FileContent content, void* content_context) {
        // last_ is read at each call, so set_last affects the files replaced after it and not
        // those already staged.
        StagedFiles& files = staged(context);
        return files.under_->set_replace(files.under_->context, files.set_, path, content, content_context,
                                         files.last_);
    }
    // A set begun through this table is a separate one of the lower table: its files do not join
    // set_ and are not covered by commit.
    static void* set_begin(void* context) { return under(context).set_begin(under(context).context); }
    static Replaced set_replace(void* context, void* set, const char* path, FileContent content,
                                void* content_context, bool last) {
        return under(context).set_replace(under(context).context, set, path, content, content_context, last);
    }
    static bool set_commit(void* context, void* set, char failed_path[NAME_FIELD]) {
        return under(context).set_commit(under(context).context, set, failed_path);
    }
    static void set_end(void* context, void* set) { under(context).set_end(under(context).context, set); }
    static bool make_folder(void* context, const char* path) {
        return under(context).make_folder(under(context).context, path);
    }
    static bool remove(void* context, const char* path, const FileIdentity* identity) {
        return under(context).remove(under(context).context, path, identity);
    }
    static SystemError last_error(void* context) { return under(context).last_error(under(context).context); }
};

// The replace pointer shows whether the table belongs to a StagedFiles. It must be compared before
// the cast, since the context of another table is some other type.
void stage_last(const FileSystem& files, bool last) {
    if (files.replace == StagedTable::replace) static_cast<StagedFiles*>(files.context)->set_last(last);
}

// table_ carries this as its context, so a copied or moved object would leave the table pointing
// at the old one. The entries are positional and must keep the order of FileSystem's fields. set_
// may come out null, which ready() reports.
StagedFiles::StagedFiles(const FileSystem& under)
    : table_{this,
             under.names,
             StagedTable::kind,
             StagedTable::identity,
             StagedTable::search,
             StagedTable::open_read,
             StagedTable::read_at,
             StagedTable::close,
             StagedTable::replace,
             StagedTable::set_begin,
             StagedTable::set_replace,
             StagedTable::set_commit,
             StagedTable::set_end,
             StagedTable::make_folder,
             StagedTable::remove,
             StagedTable::last_error},
      under_(&under),
      set_(under.set_begin(under.context)) {}

// commit leaves set_ as it is, so the set is ended here after a commit too, and exactly once.
StagedFiles::~StagedFiles() {
    if (set_ != nullptr) under_->set_end(under_->context, set_);
}

// Call only when ready(): set_ is passed on unchecked.
Status StagedFiles::commit(Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    // Zeroed so that it reads as an empty name if the failed commit fills in none.
    char failed[NAME_FIELD] = {};
    if (under_->set_commit(under_->context, set_, failed)) return STATUS_OK;
    // The commit ran on the lower table, so that is the one given for the reason.
    diagnose_file_error(diagnosis, Fact::write_failed, *under_);
    name_failed_file(failed_path, failed);
    return STATUS_CANNOT_WRITE;
}
