// The files of one input that belong together (a C source and its header,
// a sheet's frames) as one unit: a table of the files whose replace writes
// each file to its temporary only, in one set of the files under it, which
// the commit then puts in place whole (platform/files.h: replacing a set of
// files as one). The writers write through it as through any table.
#pragma once

#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "platform/file_system.h"

// For a writer that writes both kinds of files of a set (a sheet's frames
// and the list of them): whether the files it replaces through files from
// now on go after the others. Nothing for a table that is no set's.
void stage_last(const FileSystem& files, bool last);

class StagedFiles {
public:
    explicit StagedFiles(const FileSystem& under);
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    // What was not committed is removed: the targets keep their bytes.
    ~StagedFiles();

    // False when the set could not be had (no memory).
    bool ready() const { return set_ != nullptr; }
    const FileSystem& files() const { return table_; }
    // Whether the files replaced from now on go after the others.
    void set_last(bool last) { last_ = last; }

    // Puts every file in its place: Status::ok, or cannot_write with the
    // reason in *diagnosis and the file in failed_path.
    Status commit(Diagnosis* diagnosis, char failed_path[NAME_FIELD]);

private:
    friend struct StagedTable;
    FileSystem table_;
    const FileSystem* under_;
    void* set_;
    bool last_ = false;
};
