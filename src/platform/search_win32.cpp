// The Win32 directory search: the pattern goes to FindFirstFileA as it is,
// and the entries come in the system's order.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/search.h"

namespace {

void copy_name(const WIN32_FIND_DATAA& data, char name[NAME_FIELD]) {
    static_assert(sizeof data.cFileName == NAME_FIELD, "a found name fills one name field");
    std::memcpy(name, data.cFileName, sizeof data.cFileName);
    // The zero is written whatever the copy brought, so a caller can read name as a C string.
    name[NAME_FIELD - 1] = '\0';
}

// Another run's output on its way (or a killed one's) is no input, and
// "*.*" matches every name.
bool is_unfinished_output(const WIN32_FIND_DATAA& data) {
    // The compare ignores case and looks only at the prefix length, so a name that starts with
    // either prefix counts, whatever follows it.
    return _strnicmp(data.cFileName, UNFINISHED_PREFIX, UNFINISHED_PREFIX_LENGTH) == 0 ||
           _strnicmp(data.cFileName, SHORT_UNFINISHED_PREFIX, SHORT_UNFINISHED_PREFIX_LENGTH) == 0;
}

}  // namespace

struct DirSearch {
    HANDLE handle;
};

// *search stays null and name untouched unless the answer is found; then the first entry is
// already in name, and the caller owns the search until dir_search_end.
SearchReason dir_search_begin(const char* pattern, DirSearch** search, char name[NAME_FIELD]) {
    *search = nullptr;
    DirSearch* s = static_cast<DirSearch*>(std::calloc(1, sizeof(DirSearch)));
    if (s == nullptr) return SearchReason::no_memory;
    WIN32_FIND_DATAA data;
    s->handle = FindFirstFileA(pattern, &data);
    if (s->handle == INVALID_HANDLE_VALUE) {
        // The error is read before std::free, since a later call may overwrite the thread's last
        // error.
        DWORD error = GetLastError();
        std::free(s);
        switch (error) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_NO_MORE_FILES:
                return SearchReason::no_entry;
            case ERROR_NOT_ENOUGH_MEMORY:
            case ERROR_OUTOFMEMORY:
                return SearchReason::no_memory;
            default:
                return SearchReason::other;
        }
    }
    // The first entry can itself be unfinished output. When nothing else follows, the answer is
    // the same no_entry as for a pattern without a match.
    while (is_unfinished_output(data)) {
        if (!FindNextFileA(s->handle, &data)) {
            FindClose(s->handle);
            std::free(s);
            return SearchReason::no_entry;
        }
    }
    copy_name(data, name);
    *search = s;
    return SearchReason::found;
}

bool dir_search_next(DirSearch* search, char name[NAME_FIELD]) {
    if (search == nullptr) return false;
    WIN32_FIND_DATAA data;
    do {
        // After a false the handle is still open, so dir_search_end is still due.
        if (!FindNextFileA(search->handle, &data)) return false;
    } while (is_unfinished_output(data));
    copy_name(data, name);
    return true;
}

void dir_search_end(DirSearch* search) {
    if (search == nullptr) return;
    FindClose(search->handle);
    std::free(search);
}
