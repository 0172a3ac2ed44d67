#include "view/listed_frames.h"

#include <algorithm>
#include <cstring>

#include "common/path_model.h"
#include "output/frame_list.h"
#include "output/output_writers.h"
#include "platform/file_system.h"
#include "view/frame_numbers.h"

namespace {

// The length of the folder part of a path, up to its last separator.
std::size_t folder_length(const char* path) {
    const PathParts parts = split_path(path);
    return std::strlen(parts.drive) + std::strlen(parts.dir);
}

// The list beside files that are all frames of one sheet: hero.psp.frames
// for hero_00.psp, hero_02.psp. False when they are not.
bool list_of_frames(const FileList& given, char list_path[NAME_FIELD]) {
    if (given.count < 2 || !place_files(given).by_number) return false;
    const char* first = first_file(given);
    std::size_t stem = 0;
    std::uint32_t number = 0;
    if (!frame_number_of(first, &stem, &number)) return false;
    const char* tail = first + stem + 1;
    while (*tail >= '0' && *tail <= '9') ++tail;
    char named[NAME_FIELD];
    if (stem + std::strlen(tail) >= sizeof named) return false;
    std::memcpy(named, first, stem);
    std::strcpy(named + stem, tail);
    return frame_list_path(named, list_path);
}

// The list's entries ascend by number, so a frame's is found by its own.
bool is_listed(const FileSystem& files, const FrameList& list, const char* path) {
    std::size_t stem = 0;
    std::uint32_t number = 0;
    if (!frame_number_of(path, &stem, &number)) return false;
    const FrameListEntry* entry =
        std::lower_bound(list.entries.begin(), list.entries.end(), number,
                         [](const FrameListEntry& e, std::uint32_t n) { return e.number < n; });
    if (entry == list.entries.end() || entry->number != number) return false;
    char key[NAME_KEY_BYTES];
    char entry_key[NAME_KEY_BYTES];
    return file_key(files, path + folder_length(path), key) &&
           file_key(files, frame_list_name(list, *entry), entry_key) && std::strcmp(key, entry_key) == 0;
}

// The one list among the given files when every other is a frame of its
// sheet (hero.psp.frames beside hero_00.psp, hero_02.psp); null otherwise.
const char* given_list(const FileList& given) {
    const char* list = nullptr;
    char named[NAME_FIELD];
    for (const char* path = first_file(given); path != nullptr; path = next_file(given, path)) {
        if (!frame_list_named_path(path, named)) continue;
        if (list != nullptr) return nullptr;
        list = path;
    }
    if (list == nullptr || !frame_list_named_path(list, named)) return nullptr;
    const OutputRow& row = output_row_of(OutputPart::frames);
    for (const char* path = first_file(given); path != nullptr; path = next_file(given, path)) {
        std::uint32_t number = 0;
        if (path != list && !frame_of_named_path(row, named, path, &number)) return nullptr;
    }
    return list;
}

}  // namespace

Status follow_frame_list(const FileList& given, FileList* listed, FrameGrid* grid, std::int64_t* width,
                         char list_path[NAME_FIELD], Diagnosis* diagnosis) {
    *listed = FileList{};
    list_path[0] = '\0';
    const FileSystem& files = platform_file_system();
    const char* first = first_file(given);
    const char* list_given = given_list(given);
    if (list_given != nullptr) {
        std::strcpy(list_path, list_given);
    } else if (!list_of_frames(given, list_path)) {
        list_path[0] = '\0';
        return STATUS_OK;
    }
    FrameList list;
    bool found = false;
    const Status status = read_frame_list(files, list_path, &list, &found, diagnosis);
    if (status != STATUS_OK) return status;
    // A list given that is not there fails as any missing file does.
    if (!found) return STATUS_OK;
    if (list_given != nullptr && given.count == 1) {
        const std::size_t folder = folder_length(list_given);
        for (const FrameListEntry& entry : list.entries) {
            const Status added = add_listed_file(listed, list_given, folder, frame_list_name(list, entry), diagnosis);
            if (added != STATUS_OK) return added;
        }
    } else {
        for (const char* path = first; path != nullptr; path = next_file(given, path)) {
            if (path == list_given || !is_listed(files, list, path)) continue;
            const Status added = add_listed_file(listed, path, std::strlen(path), nullptr, diagnosis);
            if (added != STATUS_OK) return added;
        }
    }
    if (listed->count == 0) {
        diagnose(diagnosis, Fact::sheet_no_frames);
        return STATUS_NOT_ONE_SHEET;
    }
    if (grid->columns == 0) grid->columns = list.columns;
    if (*width == 0) *width = list.cell_width;
    return STATUS_OK;
}
