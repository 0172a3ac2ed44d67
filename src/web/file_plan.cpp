/*
 * Turns a run of file paths into a JSON object with two parts: a kind for each path, and the
 * sheets that paths named as numbered frames form together. Everything is judged from the names;
 * no file is opened here. The frames are gathered first, then sorted so that those of one sheet
 * lie side by side, and each such run is accepted or dropped as a whole. Grouping has to come
 * before the kinds are written, because it marks in a shared array of flags which lists of frames
 * found their sheet. Paths appear in the JSON as indexes into the input.
 */
#include "web/file_plan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "batch/output_naming.h"
#include "common/buffer.h"
#include "output/frame_list.h"
#include "view/frame_numbers.h"
#include "view/input_kind.h"

namespace {

// The animations grix reads beside its pictures; their frames are outputs
// as a sheet's cells are.
constexpr const char* ANIMATION_EXTENSIONS[] = {".gif", ".ase", ".aseprite"};

bool is_picture(const char* path) {
    for (const char* extension : PICTURE_EXTENSIONS) {
        if (has_extension_nocase(path, extension)) return true;
    }
    for (const char* extension : ANIMATION_EXTENSIONS) {
        if (has_extension_nocase(path, extension)) return true;
    }
    return false;
}

const char* kind_name(InputKind kind) {
    switch (kind) {
        case InputKind::pgd: return "pgd";
        case InputKind::pid: return "pid";
        case InputKind::psp: return "psp";
        case InputKind::source: return "source";
        case InputKind::unknown: break;
    }
    return "unknown";
}

// Only these kinds can be frames of a sheet; a source is given its kind but never grouped.
bool is_binary_output(InputKind kind) {
    return kind == InputKind::pgd || kind == InputKind::pid || kind == InputKind::psp;
}

// A file named as a frame: its path but for the number is the stem and the
// tail (the extension) around it.
struct FrameName {
    // Borrowed from the caller's paths, as tail is, so those must outlive the frames.
    const char* path;
    // A length, not a terminated string: for hero_00.psp it is 4, and path[4] is the separator.
    std::size_t stem;
    const char* tail;
    std::uint32_t number;
    int index;
};

// The lengths are compared first, so memcmp reads no further than both stems reach.
bool same_sheet(const FrameName& a, const FrameName& b) {
    return a.stem == b.stem && std::memcmp(a.path, b.path, a.stem) == 0 && std::strcmp(a.tail, b.tail) == 0;
}

// Shorter stems come first, which is not alphabetical; it only has to bring one sheet's frames
// together, with equal numbers adjacent. The order seen in the JSON is made later, from the
// indexes.
bool sheet_order(const FrameName& a, const FrameName& b) {
    if (a.stem != b.stem) return a.stem < b.stem;
    const int stems = std::memcmp(a.path, b.path, a.stem);
    if (stems != 0) return stems < 0;
    const int tails = std::strcmp(a.tail, b.tail);
    if (tails != 0) return tails < 0;
    if (a.number != b.number) return a.number < b.number;
    return a.index < b.index;
}

// A run of frames of one sheet, and the index of its first path.
struct Sheet {
    // A half-open range, begin to end, in the sorted array of frames.
    std::size_t begin;
    std::size_t end;
    int first;
    int list;  // the index of the sheet's list of frames among the paths, or -1
};

// The index of the list of the frames' sheet (hero.psp.frames of
// hero_00.psp) among the paths, or -1.
int list_of(const FrameName& frame, const char* paths, int count) {
    const char* path = paths;
    for (int i = 0; i < count; ++i, path += std::strlen(path) + 1) {
        char named[NAME_FIELD];
        if (!frame_list_named_path(path, named)) continue;
        // The length test keeps both comparisons inside named. For hero_00.psp, stem 4 and tail
        // ".psp" add up to 8, the length of hero.psp.
        if (std::strlen(named) == frame.stem + std::strlen(frame.tail) &&
            std::memcmp(named, frame.path, frame.stem) == 0 && std::strcmp(named + frame.stem, frame.tail) == 0) {
            return i;
        }
    }
    return -1;
}

// Each sheet's frames in the order of their paths, with its list among
// them where it stands.
void write_sheet(JsonText* json, const FrameName* frames, const Sheet& sheet) {
    // Merges the list's index into the ascending frame indexes: frames 0 and 2 with list 1 give
    // [0,1,2]. A list that stands after every frame is added once the loop is done.
    json->append("[");
    bool listed = sheet.list < 0;
    for (std::size_t i = sheet.begin; i < sheet.end; ++i) {
        if (!listed && sheet.list < frames[i].index) {
            json_item(json);
            json_int(json, sheet.list);
            listed = true;
        }
        json_item(json);
        json_int(json, frames[i].index);
    }
    if (!listed) {
        json_item(json);
        json_int(json, sheet.list);
    }
    json->append("]");
}

void write_sheets(JsonText* json, FrameName* frames, std::size_t count, const char* paths, int path_count,
                  unsigned char* joined) {
    Buffer sheet_buffer;
    // One Sheet per frame is room enough, since each sheet takes at least one frame. On failure no
    // flag in joined has been set yet, so the lists get a null kind.
    if (buffer_obtain(count * sizeof(Sheet), &sheet_buffer) != STATUS_OK) {
        json_null(json);
        return;
    }
    Sheet* sheets = reinterpret_cast<Sheet*>(sheet_buffer.bytes());
    std::size_t sheet_count = 0;
    std::sort(frames, frames + count, sheet_order);
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin + 1;
        bool distinct = true;
        int first = frames[begin].index;
        for (; end < count && same_sheet(frames[begin], frames[end]); ++end) {
            // Numbers are sorted within the run, so comparing neighbours finds any duplicate. One
            // repeat, such as the same path given twice, drops the whole run.
            distinct = distinct && frames[end].number != frames[end - 1].number;
            first = std::min(first, frames[end].index);
        }
        // A sheet's list makes a sheet of one frame too.
        const int list = distinct ? list_of(frames[begin], paths, path_count) : -1;
        if ((end - begin >= 2 || list >= 0) && distinct) {
            // Reorders this run only, from number order to input order; the ranges of the other
            // sheets stay valid.
            std::sort(frames + begin, frames + end,
                      [](const FrameName& a, const FrameName& b) { return a.index < b.index; });
            if (list >= 0) {
                first = std::min(first, list);
                joined[list] = 1;
            }
            sheets[sheet_count++] = Sheet{begin, end, first, list};
        }
        begin = end;
    }
    // Sheets come out by their earliest path, a list counting as one of the paths.
    std::sort(sheets, sheets + sheet_count, [](const Sheet& a, const Sheet& b) { return a.first < b.first; });
    json->append("[");
    for (std::size_t s = 0; s < sheet_count; ++s) {
        json_item(json);
        write_sheet(json, frames, sheets[s]);
    }
    json->append("]");
}

}  // namespace

// Expects count strings back to back, each ending in its NUL. For hero_00.psp, hero_01.psp and
// hero.psp.frames, the kinds are "psp", "psp", "frames" and the sheets [[0,1,2]].
void write_file_plan_json(JsonText* json, const char* paths, int count) {
    const std::size_t total = count > 0 ? static_cast<std::size_t>(count) : 0;
    Buffer frame_buffer;
    Buffer joined_buffer;
    // Without this memory the kinds are still written, but sheets is null and a list of frames
    // gets null.
    const bool have_frames = buffer_obtain(total * sizeof(FrameName), &frame_buffer) == STATUS_OK &&
                             buffer_obtain(total, &joined_buffer) == STATUS_OK;
    FrameName* frames = reinterpret_cast<FrameName*>(frame_buffer.bytes());
    unsigned char* joined = joined_buffer.bytes();
    if (have_frames && total > 0) std::memset(joined, 0, total);
    std::size_t frame_count = 0;
    const char* path = paths;
    for (int i = 0; i < count; ++i, path += std::strlen(path) + 1) {
        const InputKind kind = kind_from_name(path);
        std::size_t stem = 0;
        std::uint32_t number = 0;
        if (have_frames && is_binary_output(kind) && frame_number_of(path, &stem, &number)) {
            // Steps over the separator, then the digits: in hero_00.psp from "00.psp" to ".psp".
            const char* tail = path + stem + 1;
            while (*tail >= '0' && *tail <= '9') ++tail;
            frames[frame_count++] = FrameName{path, stem, tail, number, i};
        }
    }
    // The sheets first, since a list of frames is of its kind only beside
    // its sheet's frames.
    JsonText sheets;
    if (have_frames) {
        write_sheets(&sheets, frames, frame_count, paths, count, joined);
    } else {
        json_null(&sheets);
    }
    json->append("{");
    json_key(json, "kinds");
    json->append("[");
    path = paths;
    for (int i = 0; i < count; ++i, path += std::strlen(path) + 1) {
        json_item(json);
        const InputKind kind = kind_from_name(path);
        // Tested before the kind, so a picture's extension wins over whatever else the name
        // suggests.
        if (is_picture(path)) {
            json_utf8(json, "picture");
        } else if (kind != InputKind::unknown) {
            // Unknown names do not get here; they end as null unless they are the list of a sheet.
            json_utf8(json, kind_name(kind));
        } else if (have_frames && joined[i] != 0) {
            json_utf8(json, "frames");
        } else {
            json_null(json);
        }
    }
    json->append("]");
    json_key(json, "sheets");
    if (sheets.failed()) {
        json_null(json);
    } else {
        json->append(std::string_view(sheets.text(), sheets.size()));
    }
    json->append("}");
}
