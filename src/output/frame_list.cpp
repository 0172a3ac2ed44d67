#include "output/frame_list.h"

#include <cstdio>
#include <cstring>

#include "common/limits.h"
#include "common/path_model.h"
#include "common/whole_file.h"
#include "output/binary_writer.h"
#include "output/output_writers.h"

namespace {

constexpr char kFirstLine[] = "grix frames 1";

struct ModeName {
    Mode mode;
    const char* name;
};

constexpr ModeName kModeNames[] = {
    {Mode::pgd_1bit, "1bit"}, {Mode::pgd_2bit, "2bit"},    {Mode::pgd_2bit_mask, "mask"},
    {Mode::pid_icon, "icon"}, {Mode::psp_sprite, "sprite"},
};

const char* mode_name(Mode mode) {
    for (const ModeName& row : kModeNames) {
        if (row.mode == mode) return row.name;
    }
    return "sprite";  // the options were checked before any frame was made
}

// The longest list: every line at its longest, each cell a frame.
constexpr std::uint64_t kMostBytes = 256 + LIMITS.sheet_cells * (17 + NAME_FIELD);

// ---- Writing

struct ListSource {
    const char* output_path;
    const ConvertedImage* image;
    const ConvertOptions* options;
};

bool put(const ByteSink& sink, const char* text) { return sink.write(sink.context, text, std::strlen(text)); }

constexpr std::uint64_t kHashStart = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

// frame_hash of several frames of one size at once. Each byte of a hash
// waits on the multiply of the byte before it; eight frames' hashes side by
// side keep the multipliers busy (and an optimised build vectorises them),
// a sixth of the time of one frame after another in a Release build.
constexpr std::size_t kHashesAtOnce = 8;

void frame_hashes(const unsigned char* const* frames, std::size_t count, std::size_t bytes, std::uint64_t* hashes) {
    if (count != kHashesAtOnce) {
        for (std::size_t f = 0; f < count; ++f) hashes[f] = frame_hash({frames[f], bytes});
        return;
    }
    std::uint64_t h[kHashesAtOnce];
    for (std::uint64_t& hash : h) hash = kHashStart;
    for (std::size_t i = 0; i < bytes; ++i) {
        for (std::size_t f = 0; f < kHashesAtOnce; ++f) h[f] = (h[f] ^ frames[f][i]) * kHashPrime;
    }
    for (std::size_t f = 0; f < kHashesAtOnce; ++f) hashes[f] = h[f];
}

bool produce_list(void* context, const ByteSink& sink) {
    const ListSource& source = *static_cast<const ListSource*>(context);
    const ConvertedImage& image = *source.image;
    char line[160];
    std::snprintf(line, sizeof line, "%s\nmode %s\ngrid %u %u %u %u\nbytes %zu\ncount %u\n", kFirstLine,
                  mode_name(source.options->mode), static_cast<unsigned>(image.cells.columns),
                  static_cast<unsigned>(image.cells.rows), static_cast<unsigned>(image.plan.width),
                  static_cast<unsigned>(image.plan.height), frame_bytes(image),
                  static_cast<unsigned>(kept_frame_count(image)));
    if (!put(sink, line)) return false;
    std::uint32_t frame = 0;
    while (frame < image.frame_count) {
        // The next kept frames, hashed together, then a line for each.
        std::uint32_t numbers[kHashesAtOnce];
        const unsigned char* frames[kHashesAtOnce];
        std::size_t count = 0;
        for (; frame < image.frame_count && count < kHashesAtOnce; ++frame) {
            if (!frame_kept(image, frame)) continue;
            numbers[count] = frame;
            frames[count] = frame_of(image, frame);
            ++count;
        }
        std::uint64_t hashes[kHashesAtOnce];
        frame_hashes(frames, count, frame_bytes(image), hashes);
        // Their lines go to the sink together: a piece handed over is a
        // write of the file.
        char text[kHashesAtOnce * (17 + NAME_FIELD + 1)];
        std::size_t used = 0;
        for (std::size_t k = 0; k < count; ++k) {
            char path[NAME_FIELD];
            // write_frame_files named every kept frame before the list is written.
            if (!frame_file_path(source.output_path, numbers[k], image.frame_count, path)) return false;
            const PathParts parts = split_path(path);
            // A bare name and its extension are parts of a path of NAME_FIELD.
            const int length = std::snprintf(text + used, sizeof text - used, "%016llx %s%s\n",
                                             static_cast<unsigned long long>(hashes[k]), parts.fname, parts.ext);
            if (length < 0 || static_cast<std::size_t>(length) >= sizeof text - used) return false;
            used += static_cast<std::size_t>(length);
        }
        if (used > 0 && !sink.write(sink.context, text, used)) return false;
    }
    return true;
}

// ---- Reading

// A decimal number as the writer spells it: digits, no leading zero, at
// most `most`.
bool read_number(const char** text, std::uint64_t most, std::uint64_t* value) {
    const char* p = *text;
    if (*p < '0' || *p > '9' || (*p == '0' && p[1] >= '0' && p[1] <= '9')) return false;
    std::uint64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + static_cast<std::uint64_t>(*p - '0');
        if (v > most) return false;
    }
    *value = v;
    *text = p;
    return true;
}

// "word" and the numbers after it, each behind one space, and nothing more.
bool read_fields(const char* line, const char* word, std::uint64_t most, std::uint64_t* values, int count) {
    const std::size_t length = std::strlen(word);
    if (std::strncmp(line, word, length) != 0) return false;
    const char* p = line + length;
    for (int i = 0; i < count; ++i) {
        if (*p++ != ' ' || !read_number(&p, most, &values[i])) return false;
    }
    return *p == '\0';
}

bool read_hash(const char* line, std::uint64_t* hash) {
    std::uint64_t v = 0;
    for (int i = 0; i < 16; ++i) {
        const char c = line[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        v = (v << 4) | static_cast<std::uint64_t>(digit);
    }
    *hash = v;
    return line[16] == ' ';
}

struct Lines {
    char* next;
    char* end;
    std::int64_t number = 0;
};

// The next line, its LF made a zero byte; null past the last or for a
// zero byte within it, which no list holds.
const char* next_line(Lines* lines) {
    ++lines->number;
    if (lines->next >= lines->end) return nullptr;
    char* line = lines->next;
    char* lf = static_cast<char*>(std::memchr(line, '\n', static_cast<std::size_t>(lines->end - line)));
    if (lf == nullptr || std::memchr(line, '\0', static_cast<std::size_t>(lf - line)) != nullptr) return nullptr;
    *lf = '\0';
    lines->next = lf + 1;
    return line;
}

// The fields and frames of the list's text; lines->number is then the
// line at fault.
Status parse_list(const FileSystem& files, const char* list_path, FrameList* list, Lines* at) {
    char named[NAME_FIELD];
    if (!frame_list_named_path(list_path, named)) return STATUS_NOT_GRIX_FILE;
    char* text = reinterpret_cast<char*>(list->text.bytes());
    Lines& lines = *at;
    const char* line = next_line(&lines);
    if (line == nullptr || std::strcmp(line, kFirstLine) != 0) return STATUS_NOT_GRIX_FILE;
    line = next_line(&lines);
    if (line == nullptr || std::strncmp(line, "mode ", 5) != 0) return STATUS_NOT_GRIX_FILE;
    bool known = false;
    for (const ModeName& row : kModeNames) {
        if (std::strcmp(line + 5, row.name) == 0) {
            list->mode = row.mode;
            known = true;
        }
    }
    if (!known) return STATUS_NOT_GRIX_FILE;
    std::uint64_t grid[4];
    line = next_line(&lines);
    if (line == nullptr || !read_fields(line, "grid", LIMITS.sheet_cells, grid, 4) || grid[0] == 0 ||
        grid[1] == 0 || grid[0] * grid[1] > LIMITS.sheet_cells) {
        return STATUS_NOT_GRIX_FILE;
    }
    std::uint64_t bytes = 0;
    line = next_line(&lines);
    if (line == nullptr || !read_fields(line, "bytes", UINT32_MAX, &bytes, 1)) return STATUS_NOT_GRIX_FILE;
    const std::uint64_t cells = grid[0] * grid[1];
    std::uint64_t count = 0;
    line = next_line(&lines);
    if (line == nullptr || !read_fields(line, "count", cells, &count, 1)) return STATUS_NOT_GRIX_FILE;
    list->columns = static_cast<std::uint32_t>(grid[0]);
    list->rows = static_cast<std::uint32_t>(grid[1]);
    list->cell_width = static_cast<std::uint32_t>(grid[2]);
    list->cell_height = static_cast<std::uint32_t>(grid[3]);
    list->frame_bytes = bytes;
    if (list->entries.reserve(static_cast<std::size_t>(count)) != STATUS_OK) return STATUS_NO_MEMORY;
    const auto cell_count = static_cast<std::uint32_t>(cells);
    const PathParts parts = split_path(named);
    const std::size_t folder = std::strlen(parts.drive) + std::strlen(parts.dir);
    std::uint32_t next_number = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        line = next_line(&lines);
        FrameListEntry entry{};
        if (line == nullptr || !read_hash(line, &entry.hash)) return STATUS_NOT_GRIX_FILE;
        // Only a name the frames row gives one of the grid's cells, so that
        // no list can stand for any other file.
        const char* name = line + 17;
        char full[NAME_FIELD];
        std::size_t stem = 0;
        if (!frame_file_number(name, &stem, &entry.number) || entry.number < next_number ||
            entry.number >= cell_count || !frame_file_path(named, entry.number, cell_count, full)) {
            return STATUS_NOT_GRIX_FILE;
        }
        // By the files' rule of names: the list of HERO.psp on Windows is
        // the one hero.psp's run wrote. A name with a separator of its own
        // is never the bare name of the cell's file.
        char given[NAME_FIELD];
        char key[NAME_KEY_BYTES];
        char given_key[NAME_KEY_BYTES];
        if (folder + std::strlen(name) >= sizeof given) return STATUS_NOT_GRIX_FILE;
        std::memcpy(given, full, folder);
        std::strcpy(given + folder, name);
        if (!file_key(files, full, key) || !file_key(files, given, given_key) || std::strcmp(key, given_key) != 0) {
            return STATUS_NOT_GRIX_FILE;
        }
        entry.name = static_cast<std::size_t>(name - text);
        next_number = entry.number + 1;
        if (list->entries.push(entry) != STATUS_OK) return STATUS_NO_MEMORY;
    }
    ++lines.number;
    return lines.next == lines.end ? STATUS_OK : STATUS_NOT_GRIX_FILE;
}

}  // namespace

bool frame_list_path(const char* named_path, char path[NAME_FIELD]) {
    const std::size_t length = std::strlen(named_path);
    if (length + sizeof FRAME_LIST_EXTENSION > static_cast<std::size_t>(NAME_FIELD)) return false;
    std::memcpy(path, named_path, length);
    std::memcpy(path + length, FRAME_LIST_EXTENSION, sizeof FRAME_LIST_EXTENSION);
    return true;
}

bool frame_list_named_path(const char* list_path, char path[NAME_FIELD]) {
    const std::size_t length = std::strlen(list_path);
    const std::size_t extension = sizeof FRAME_LIST_EXTENSION - 1;
    if (length <= extension || length >= static_cast<std::size_t>(NAME_FIELD) ||
        std::strcmp(list_path + length - extension, FRAME_LIST_EXTENSION) != 0) {
        return false;
    }
    std::memcpy(path, list_path, length - extension);
    path[length - extension] = '\0';
    return true;
}

std::uint64_t frame_hash(std::span<const unsigned char> bytes) {
    std::uint64_t hash = kHashStart;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= kHashPrime;
    }
    return hash;
}

Status read_frame_list(const FileSystem& files, const char* list_path, FrameList* list, bool* found,
                       Diagnosis* diagnosis) {
    *list = FrameList{};
    *found = false;
    PathKind kind = PathKind::missing;
    if (files.kind(files.context, list_path, &kind) && kind == PathKind::missing) return STATUS_OK;
    OpenedFile file;
    std::uint64_t length = 0;
    if (!file.open(files, list_path, &length)) {
        diagnose_file_error(diagnosis, Fact::open_failed, files);
        return STATUS_CANNOT_READ;
    }
    *found = true;
    Status status = STATUS_NOT_GRIX_FILE;
    if (length <= kMostBytes) status = buffer_obtain(static_cast<std::size_t>(length), &list->text);
    std::uint64_t done = 0;
    while (status == STATUS_OK && done < length) {
        const std::int64_t got = files.read_at(files.context, file.handle(), done, list->text.bytes() + done,
                                               static_cast<std::size_t>(length - done));
        if (got <= 0) {
            diagnose_file_error(diagnosis, Fact::read_failed, files);
            status = STATUS_CANNOT_READ;
            break;
        }
        done += static_cast<std::uint64_t>(got);
    }
    char* text = reinterpret_cast<char*>(list->text.bytes());
    Lines lines{text, text + list->text.size()};
    if (status == STATUS_OK) status = parse_list(files, list_path, list, &lines);
    if (status == STATUS_NO_MEMORY) diagnose(diagnosis, Fact::no_memory);
    if (status == STATUS_NOT_GRIX_FILE) diagnose(diagnosis, Fact::frame_list_broken, lines.number > 0 ? lines.number : 1);
    if (status != STATUS_OK) {
        const bool was_found = *found;
        *list = FrameList{};
        *found = was_found;
    }
    return status;
}

Status write_frame_list(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                        const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    char path[NAME_FIELD];
    if (!frame_list_path(output_path, path)) {
        diagnose(diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
        name_failed_file(failed_path, output_path);
        return STATUS_CANNOT_CREATE;
    }
    ListSource source{output_path, &image, &options};
    const Status status = write_file(path, produce_list, &source, diagnosis, files);
    if (status != STATUS_OK) name_failed_file(failed_path, path);
    return status;
}
