// The POSIX directory search: the folder is read whole, its matches sorted
// with letters folded, since readdir's order is the file system's own.
#include <dirent.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/os_name_posix.h"
#include "platform/search.h"

using posix_names::char_length;
using posix_names::kField;
using posix_names::to_os_name;

namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool char_equal(const char* a, std::size_t la, const char* b, std::size_t lb) {
    if (la != lb) return false;
    if (la == 1) return fold(*a) == fold(*b);
    return std::memcmp(a, b, la) == 0;
}

// "*" and "?" over characters; ASCII letters match without regard to case.
bool wildcard_match(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* star_name = nullptr;
    while (*name != '\0') {
        std::size_t ln = char_length(name);
        if (*pattern == '*') {
            star = ++pattern;
            star_name = name;
            continue;
        }
        if (*pattern != '\0') {
            std::size_t lp = char_length(pattern);
            if ((lp == 1 && *pattern == '?') || char_equal(pattern, lp, name, ln)) {
                pattern += lp;
                name += ln;
                continue;
            }
        }
        if (star == nullptr) return false;
        star_name += char_length(star_name);
        pattern = star;
        name = star_name;
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// Byte order with a-z taken as A-Z; ties in plain byte order.
int compare_names(const void* a, const void* b) {
    const unsigned char* x = *static_cast<const unsigned char* const*>(a);
    const unsigned char* y = *static_cast<const unsigned char* const*>(b);
    const unsigned char* px = x;
    const unsigned char* py = y;
    for (;; ++px, ++py) {
        unsigned char cx = static_cast<unsigned char>(fold(static_cast<char>(*px)));
        unsigned char cy = static_cast<unsigned char>(fold(static_cast<char>(*py)));
        if (cx != cy) return cx < cy ? -1 : 1;
        if (*px == '\0') break;
    }
    int plain = std::strcmp(reinterpret_cast<const char*>(x), reinterpret_cast<const char*>(y));
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}

}  // namespace

struct DirSearch {
    char** names;  // the yielded parts, sorted
    std::size_t count;
    std::size_t next;
};

SearchReason dir_search_begin(const char* pattern, DirSearch** search, char name[NAME_FIELD]) {
    *search = nullptr;
    char os_pattern[kField];
    if (!to_os_name(pattern, os_pattern)) return SearchReason::other;

    // The OS reads the folder before the last slash of the OS form.
    std::size_t folder_end = 0;
    for (std::size_t i = 0; os_pattern[i] != '\0'; i += char_length(os_pattern + i)) {
        if (os_pattern[i] == '/') folder_end = i + 1;
    }
    char folder[kField];
    if (folder_end == 0) {
        std::strcpy(folder, ".");
    } else if (folder_end == 1) {
        std::strcpy(folder, "/");
    } else {
        std::memcpy(folder, os_pattern, folder_end - 1);
        folder[folder_end - 1] = '\0';
    }

    // Each match is yielded behind the pattern's drive and directory, so that
    // joining them again names the match. A drive has no meaning here: in
    // C:a*.bmp it is the start of the entry's own name and must be there as
    // typed, not matched loosely, or the joined path would name another file.
    const bool has_drive = pattern[0] != '\0' && pattern[1] == ':';
    std::size_t prefix_end = folder_end;
    if (has_drive && prefix_end < 2) prefix_end = 2;
    const char* literal = os_pattern + folder_end;
    const std::size_t literal_length = prefix_end - folder_end;
    const char* last = os_pattern + prefix_end;

    DIR* dir = opendir(folder);
    if (dir == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) return SearchReason::no_entry;
        if (errno == ENOMEM) return SearchReason::no_memory;
        return SearchReason::other;
    }
    DirSearch* s = static_cast<DirSearch*>(std::calloc(1, sizeof(DirSearch)));
    if (s == nullptr) {
        closedir(dir);
        return SearchReason::no_memory;
    }
    std::size_t capacity = 0;
    bool out_of_memory = false;
    while (dirent* entry = readdir(dir)) {
        const char* entry_name = entry->d_name;
        if (std::strncmp(entry_name, literal, literal_length) != 0) continue;
        // Another run's output on its way (or a killed one's) is no input.
        if (std::strncmp(entry_name, UNFINISHED_PREFIX, UNFINISHED_PREFIX_LENGTH) == 0) continue;
        const char* yielded = entry_name + literal_length;
        std::size_t length = std::strlen(yielded);
        if (length >= kField) continue;
        if (!wildcard_match(last, yielded)) continue;
        if (s->count == capacity) {
            std::size_t grown = capacity == 0 ? 16 : capacity * 2;
            void* names = std::realloc(s->names, grown * sizeof(char*));
            if (names == nullptr) {
                out_of_memory = true;
                break;
            }
            s->names = static_cast<char**>(names);
            capacity = grown;
        }
        char* copy = static_cast<char*>(std::malloc(length + 1));
        if (copy == nullptr) {
            out_of_memory = true;
            break;
        }
        std::memcpy(copy, yielded, length + 1);
        s->names[s->count++] = copy;
    }
    closedir(dir);
    if (out_of_memory || s->count == 0) {
        dir_search_end(s);
        return out_of_memory ? SearchReason::no_memory : SearchReason::no_entry;
    }
    std::qsort(s->names, s->count, sizeof(char*), compare_names);
    *search = s;
    dir_search_next(s, name);
    return SearchReason::found;
}

bool dir_search_next(DirSearch* search, char name[NAME_FIELD]) {
    if (search == nullptr || search->next >= search->count) return false;
    std::strcpy(name, search->names[search->next++]);
    return true;
}

void dir_search_end(DirSearch* search) {
    if (search == nullptr) return;
    for (std::size_t i = 0; i < search->count; ++i) std::free(search->names[i]);
    std::free(search->names);
    std::free(search);
}
