/*
 * Gathers file paths into one growing block of text, each path ended by a zero byte and placed
 * right behind the one before. Plain names go in as they are, while names with wildcards are
 * searched for and each entry found is added behind the folder of its pattern. The used length and
 * the count in FileList move together with the text, and first_file and next_file walk the block
 * by them.
 */
#include "view/file_list.h"

#include <cstring>
#include <utility>

#include "common/path_model.h"
#include "platform/search.h"

namespace {

constexpr std::size_t kFirstRoom = 4096;

// Appends the pieces and a zero byte; the buffer doubles when it is full.
Status append(FileList* list, const char* a, std::size_t a_length, const char* b, Diagnosis* diagnosis) {
    const std::size_t b_length = b != nullptr ? std::strlen(b) : 0;
    // The 1 is for the zero byte that ends the path.
    const std::size_t needed = list->used + a_length + b_length + 1;
    if (needed > list->text.size()) {
        // With 4096 bytes of room and 10000 needed, the room doubles to 8192 and then 16384.
        std::size_t room = list->text.size() < kFirstRoom ? kFirstRoom : list->text.size();
        while (room < needed) room *= 2;
        // The new block is filled before it replaces the old one, so a failed request leaves the
        // list as it was.
        Buffer larger;
        const Status status = buffer_obtain(room, &larger);
        if (status != STATUS_OK) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(room));
            return status;
        }
        if (list->used > 0) std::memcpy(larger.bytes(), list->text.bytes(), list->used);
        list->text = std::move(larger);
    }
    // Taken only after the room is settled, since growing moves the text to another block.
    char* at = reinterpret_cast<char*>(list->text.bytes()) + list->used;
    std::memcpy(at, a, a_length);
    if (b_length > 0) std::memcpy(at + a_length, b, b_length);
    at[a_length + b_length] = '\0';
    list->used = needed;
    ++list->count;
    return STATUS_OK;
}

// The length of the folder part of a pattern, up to its last separator; a
// separator is never the second byte of a double-byte character.
std::size_t folder_length(const char* pattern) {
    const char* p = pattern;
    std::size_t length = 0;
    if (p[0] != '\0' && p[1] == ':') length = 2;  // a drive, as grix reads one
    for (std::size_t i = 0; p[i] != '\0';) {
        if (p[i] == '/' || p[i] == '\\') length = i + 1;
        // Steps over both bytes of a double-byte character, so a second byte equal to a backslash
        // is not taken for a separator. The test for zero keeps a lead byte at the very end from
        // stepping past the terminator.
        i += p[i + 1] != '\0' && is_lead_byte(static_cast<unsigned char>(p[i])) ? 2 : 1;
    }
    return length;
}

Status list_pattern(const char* pattern, FileList* list, const char** failed, Diagnosis* diagnosis) {
    DirectorySearch search;
    char entry[NAME_FIELD];
    // begin already delivers the first entry, hence the do loop below, which appends before it
    // asks for the next.
    const SearchReason reason = search.begin(pattern, entry);
    const std::size_t folder = folder_length(pattern);
    if (reason != SearchReason::found) {
        // As grix says it: the name apart from the folder it was looked for
        // in, since either may be the one mistyped.
        diagnose(diagnosis, Fact::search_failed, static_cast<std::int64_t>(reason));
        // A pattern without a folder was looked for in the current one, so that is named as ".".
        if (folder == 0) {
            diagnosis_set_name(diagnosis, 0, ".", 1);
        } else {
            diagnosis_set_name(diagnosis, 0, pattern, folder);
        }
        *failed = pattern + folder;
        return reason == SearchReason::no_memory ? STATUS_NO_MEMORY : STATUS_NO_MATCH;
    }
    do {
        // The search yields bare names, so the pattern's folder is put back in front; append
        // copies entry before next overwrites it.
        const Status status = append(list, pattern, folder, entry, diagnosis);
        if (status != STATUS_OK) return status;
    } while (search.next(entry));
    return STATUS_OK;
}

}  // namespace

// All or nothing: the first failure empties *out and leaves *failed at the name at fault, or at
// the part of a pattern behind its folder. *failed points into the caller's names, so they must
// outlive it.
Status list_files(const char* const* names, int count, FileList* out, const char** failed, Diagnosis* diagnosis) {
    *out = FileList{};
    for (int i = 0; i < count; ++i) {
        *failed = names[i];
        const Status status = has_wildcard(names[i]) ? list_pattern(names[i], out, failed, diagnosis)
                                                     : append(out, names[i], std::strlen(names[i]), nullptr, diagnosis);
        if (status != STATUS_OK) {
            *out = FileList{};
            return status;
        }
    }
    *failed = nullptr;
    return STATUS_OK;
}

// Adding may move the text, so paths got from first_file or next_file before this call must not be
// used after it.
Status add_listed_file(FileList* list, const char* a, std::size_t a_length, const char* b, Diagnosis* diagnosis) {
    return append(list, a, a_length, b, diagnosis);
}

const char* first_file(const FileList& list) {
    return list.count == 0 ? nullptr : reinterpret_cast<const char*>(list.text.bytes());
}

// path must come from this list, as the next one is found just behind its zero byte. The end is
// the used length, not the size of the buffer, whose spare room holds no paths.
const char* next_file(const FileList& list, const char* path) {
    const char* next = path + std::strlen(path) + 1;
    const char* end = reinterpret_cast<const char*>(list.text.bytes()) + list.used;
    return next < end ? next : nullptr;
}
