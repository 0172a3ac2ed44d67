/*
 * Joins folder and pattern with a backslash and collects the names the platform search gives, in
 * its order.
 */
#include "support/search_order.h"

#include "platform/platform.h"
#include "support/native_names.h"

std::vector<std::string> search_order(const std::filesystem::path& folder, const std::string& pattern) {
    std::vector<std::string> names;
    const std::string full = native_bytes(folder) + "\\" + pattern;
    DirSearch* search = nullptr;
    char name[260];
    if (dir_search_begin(full.c_str(), &search, name) != SearchReason::found) return names;
    // The begin call has already filled in the first name.
    do {
        names.emplace_back(name);
    } while (dir_search_next(search, name));
    dir_search_end(search);
    return names;
}
