// Directory search: the entries of a folder that a wildcard pattern names.
#pragma once

#include "platform/name_field.h"

enum class SearchReason { found, no_entry, no_memory, other };

struct DirSearch;  // owned by the platform

// Begins a search on a pattern whose last component may hold "*" and "?".
// On found, *search is live and name holds the first entry's bare name.
SearchReason dir_search_begin(const char* pattern, DirSearch** search, char name[NAME_FIELD]);

// The next entry's bare name, or false at the end.
bool dir_search_next(DirSearch* search, char name[NAME_FIELD]);

void dir_search_end(DirSearch* search);

// A directory search, ended when its owner goes.
class DirectorySearch {
public:
    DirectorySearch() = default;
    DirectorySearch(DirectorySearch&& other) noexcept : search_(other.search_) { other.search_ = nullptr; }
    DirectorySearch& operator=(DirectorySearch&& other) noexcept {
        if (this != &other) {
            dir_search_end(search_);
            search_ = other.search_;
            other.search_ = nullptr;
        }
        return *this;
    }
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;
    ~DirectorySearch() { dir_search_end(search_); }

    // As dir_search_begin; a search begun before is ended first.
    SearchReason begin(const char* pattern, char name[NAME_FIELD]) {
        dir_search_end(search_);
        search_ = nullptr;
        return dir_search_begin(pattern, &search_, name);
    }
    bool next(char name[NAME_FIELD]) { return dir_search_next(search_, name); }

private:
    DirSearch* search_ = nullptr;
};
