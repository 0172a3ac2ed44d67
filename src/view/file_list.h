// The files a run of grix-view shows: the names given, each in its turn, a
// name that holds "*" or "?" standing for the files it matches in its
// folder, as grix reads such a pattern (so that a shell that leaves
// patterns alone, as Windows' does, still gets them expanded).
#pragma once

#include <cstddef>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"

struct FileList {
    Buffer text;  // the paths one behind the other, each ending in a zero byte
    std::size_t used = 0;
    std::size_t count = 0;
};

// A pattern's matches come in the order of the platform's search (names
// sorted on POSIX). 0; 6 with Fact::search_failed, *failed the pattern, for
// one that matches nothing; 11.
Status list_files(const char* const* names, int count, FileList* out, const char** failed,
                  Diagnosis* diagnosis = nullptr);

// Appends the first a_length bytes of a and then b (when not null) as one
// path: 0, or 11.
Status add_listed_file(FileList* list, const char* a, std::size_t a_length, const char* b,
                       Diagnosis* diagnosis = nullptr);

// The first path, and the one behind `path`; null past the last.
const char* first_file(const FileList& list);
const char* next_file(const FileList& list, const char* path);
