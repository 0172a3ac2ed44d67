// The replacement of a set of files, the same on every platform but for
// the parts of file_set_parts.h.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/file_set_parts.h"
#include "platform/files.h"
#include "platform/name_field.h"

namespace parts = file_set_parts;

namespace {

// The flag byte of a member.
constexpr unsigned char kLast = 1;
// Noted when the member is kept and handed to can_replace and rename at commit, so both go by what
// the replacement found at its start.
constexpr unsigned char kExisted = 2;
constexpr unsigned char kDone = 4;  // renamed or removed

// A view into the set's own buffer, not a copy: the pointers hold until grow moves the entries or
// file_set_discard frees them. An entry is the flag byte and three strings with their zeros, so
// "a.c", "a.c" and "t1" take 1 + 4 + 4 + 3 = 12 bytes.
struct Member {
    unsigned char* flags;
    const char* path;
    const char* target;
    const char* temporary;
    std::size_t size;  // of the whole entry
};

// The offset must be the start of an entry below set.used; callers reach the next one by adding
// size. The flags stay writable through a const set, which is how the commit marks members done.
Member member_at(const FileSet& set, std::size_t at) {
    Member member{};
    member.flags = reinterpret_cast<unsigned char*>(set.entries + at);
    member.path = set.entries + at + 1;
    member.target = member.path + std::strlen(member.path) + 1;
    member.temporary = member.target + std::strlen(member.target) + 1;
    member.size = static_cast<std::size_t>(member.temporary + std::strlen(member.temporary) + 1 - (set.entries + at));
    return member;
}

// Doubles from at least 4096 until the bytes fit: with 4000 of 4096 used and 200 more wanted, 96
// are free, so the buffer becomes 8192. When realloc fails the old buffer is still the set's, and
// the members kept so far can still be discarded.
bool grow(FileSet* set, std::size_t more) {
    if (set->capacity - set->used >= more) return true;
    std::size_t capacity = set->capacity < 4096 ? 4096 : set->capacity;
    while (capacity - set->used < more) capacity *= 2;
    char* entries = static_cast<char*>(std::realloc(set->entries, capacity));
    if (entries == nullptr) return false;
    set->entries = entries;
    set->capacity = capacity;
    return true;
}

// Checks no room itself: file_set_keep has grown the buffer for the whole entry first.
void append(FileSet* set, const char* text) {
    const std::size_t length = std::strlen(text) + 1;
    std::memcpy(set->entries + set->used, text, length);
    set->used += length;
}

// The folders of the members' targets, each once, opened for their locks
// and sorted by identity, so that any two runs take them in one order.
struct Folders {
    parts::FolderLock* locks = nullptr;
    std::size_t count = 0;
    // Runs as file_set_commit returns, after its file_set_discard, so the folders stay locked
    // until the leftover temporaries are gone too.
    ~Folders() {
        for (std::size_t i = count; i > 0; --i) parts::folder_close(&locks[i - 1]);
        std::free(locks);
    }
};

// The index decides only within one device: device 1, index 9 comes before device 2, index 3.
bool identity_before(const FileIdentity& a, const FileIdentity& b) {
    return a.device != b.device ? a.device < b.device : a.index < b.index;
}

// Opens and sorts all the folders before it locks the first. Locking them in the order of the
// members could leave two runs each holding the folder the other waits for.
void lock_folders(const FileSet& set, Folders* folders) {
    std::size_t capacity = 0;
    char* names = nullptr;  // the folders seen, each ending in a zero
    std::size_t names_used = 0;
    for (std::size_t at = 0; at < set.used;) {
        const Member member = member_at(set, at);
        at += member.size;
        const std::size_t length = parts::folder_length(member.target);
        bool seen = false;
        // Lengths are compared before bytes, so "sub/" is not taken for the start of "sub/x/". The
        // current folder has an empty name, stored as a lone zero, and is found again like the
        // others.
        for (std::size_t n = 0; n < names_used && !seen; n += std::strlen(names + n) + 1) {
            seen = std::strlen(names + n) == length && std::memcmp(names + n, member.target, length) == 0;
        }
        if (seen) continue;
        char* more = static_cast<char*>(std::realloc(names, names_used + length + 1));
        if (more == nullptr) break;  // the renames go on unlocked rather than not at all
        names = more;
        std::memcpy(names + names_used, member.target, length);
        names[names_used + length] = '\0';
        parts::FolderLock lock{};
        // A folder that cannot be opened goes without a lock, but its name is still counted below,
        // so later members in it do not try again.
        if (parts::folder_open(names + names_used, &lock)) {
            if (folders->count == capacity) {
                capacity = capacity == 0 ? 4 : capacity * 2;
                auto* locks = static_cast<parts::FolderLock*>(std::realloc(folders->locks, capacity * sizeof lock));
                if (locks == nullptr) {
                    // Not in the list yet, so the destructor of Folders would not close it.
                    parts::folder_close(&lock);
                    break;
                }
                folders->locks = locks;
            }
            // Kept sorted as they come: sets have a folder or two.
            std::size_t place = folders->count;
            // With indexes 5 and 9 held on one device and 7 arriving, 9 moves up one place and 7
            // goes between them.
            while (place > 0 && identity_before(lock.identity, folders->locks[place - 1].identity)) {
                folders->locks[place] = folders->locks[place - 1];
                --place;
            }
            folders->locks[place] = lock;
            ++folders->count;
        }
        names_used += length + 1;
    }
    std::free(names);
    // Each call may wait for another run. Its result is passed over, so a folder without locks
    // does not stop the commit.
    for (std::size_t i = 0; i < folders->count; ++i) parts::folder_lock(&folders->locks[i]);
}

// NAME_FIELD counts the ending zero. A path that does not fit is not cut short: failed_path keeps
// what the caller put there.
bool fail_member(const Member& member, char* failed_path) {
    if (failed_path != nullptr && std::strlen(member.path) < static_cast<std::size_t>(NAME_FIELD)) {
        std::strcpy(failed_path, member.path);
    }
    return false;
}

}  // namespace

// Nothing enters the set yet, so until file_set_keep takes the replacement over, discarding it is
// up to the caller.
bool file_set_begin(FileSet*, const char* path, Replacement* replacement) {
    return parts::begin(path, replacement, true);
}

// Closes the file and hands its temporary to the set, which renames or removes it later. When
// closing or growing fails, the temporary is removed here and the set keeps its earlier members
// unchanged.
bool file_set_keep(FileSet* set, const char* path, Replacement* replacement, bool last) {
    // Finished at once and given no entry, so neither the commit nor a discard of the set touches
    // it afterwards.
    if (replacement->in_place) return file_replacement_commit(replacement);
    if (!file_close(replacement->file)) {
        parts::remove(replacement->temporary);
        return false;
    }
    const std::size_t more =
        1 + std::strlen(path) + 1 + std::strlen(replacement->target) + 1 + std::strlen(replacement->temporary) + 1;
    if (!grow(set, more)) {
        parts::remove(replacement->temporary);
        return parts::fail(SystemReason::no_memory);
    }
    unsigned char flags = last ? kLast : 0;
    if (replacement->target_existed) flags |= kExisted;
    set->entries[set->used++] = static_cast<char>(flags);
    append(set, path);
    append(set, replacement->target);
    append(set, replacement->temporary);
    return true;
}

// Empties the set whether it succeeds or fails. A failure in the first pass leaves every target
// alone; one during the renames leaves the members already renamed in place.
bool file_set_commit(FileSet* set, char* failed_path) {
    Folders folders;
    lock_folders(*set, &folders);
    // Every target is asked first, so that one that cannot be replaced
    // (held open on Windows) fails the set before any rename.
    for (std::size_t at = 0; at < set->used;) {
        const Member member = member_at(*set, at);
        at += member.size;
        if (!parts::can_replace(member.target, (*member.flags & kExisted) != 0)) {
            fail_member(member, failed_path);
            file_set_discard(set);
            return false;
        }
    }
    // Two rounds over the same entries: if a is marked last and b and c are not, the order is b,
    // c, a.
    for (const bool last : {false, true}) {
        for (std::size_t at = 0; at < set->used;) {
            const Member member = member_at(*set, at);
            at += member.size;
            if (((*member.flags & kLast) != 0) != last || (*member.flags & kDone) != 0) continue;
            *member.flags |= kDone;
            if (!parts::rename(member.temporary, member.target, (*member.flags & kExisted) != 0)) {
                // The member is already marked done, so the discard below passes over it and its
                // temporary has to go here.
                parts::remove(member.temporary);
                fail_member(member, failed_path);
                file_set_discard(set);
                return false;
            }
        }
    }
    file_set_discard(set);
    return true;
}

// Members marked done are skipped, as their temporaries have been renamed or removed. The set ends
// empty and can be filled again; a second call finds no entries and frees a null pointer.
void file_set_discard(FileSet* set) {
    for (std::size_t at = 0; at < set->used;) {
        const Member member = member_at(*set, at);
        at += member.size;
        if ((*member.flags & kDone) == 0) parts::remove(member.temporary);
    }
    std::free(set->entries);
    *set = FileSet{};
}
