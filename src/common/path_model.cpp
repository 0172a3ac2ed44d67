/*
 * Takes a name apart in one forward scan that notes the last separator and the last dot, and joins
 * parts through an appender that remembers a failure. Both ways rest on is_lead_byte and so on the
 * active code page: what a byte means is known only by walking from the start of the string. The
 * two differ on length: split_path cuts a part to its field, while make_path refuses the whole
 * path.
 */
#include "common/path_model.h"

#include <cstring>

#include "platform/platform.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Copies [begin, end) into a part of `limit` bytes at most; a cut never
// leaves a lead byte as the last byte kept.
void copy_part(char* part, std::size_t limit, const char* begin, const char* end) {
    // The limit leaves out the closing zero, so part must have limit + 1 bytes.
    std::size_t length = static_cast<std::size_t>(end - begin);
    if (length > limit) {
        std::size_t kept = 0;
        while (kept < limit) {
            std::size_t step = is_lead_byte(static_cast<unsigned char>(begin[kept])) ? 2 : 1;
            // With a limit of 255 and 254 bytes kept, a double-byte character would reach 256, so
            // it is dropped whole.
            if (kept + step > limit) break;
            kept += step;
        }
        length = kept;
    }
    std::memcpy(part, begin, length);
    part[length] = '\0';
}

// Whether the last character of s (null-terminated, non-empty) is a separator;
// a double-byte character never is.
bool ends_in_separator(const char* s) {
    // Looking at the last byte alone would take the 5C of 95 5C for a separator, so the walk finds
    // where the last character begins; a zero right after that means it is a single byte.
    const char* last = nullptr;
    for (const char* p = s; *p != '\0';) {
        last = p;
        if (is_lead_byte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
            p += 2;
        } else {
            p += 1;
        }
    }
    return last != nullptr && last[1] == '\0' && is_separator(*last);
}

// Once fits is false, later appends do nothing, so make_path can append every part and test once
// at the end.
struct Appender {
    char* out;
    std::size_t length;
    bool fits;
};

void append(Appender* a, const char* bytes, std::size_t count) {
    if (!a->fits) return;
    // One byte stays free for the zero, which make_path writes last; until then out is not
    // terminated.
    if (a->length + count > static_cast<std::size_t>(NAME_FIELD - 1)) {
        a->fits = false;
        return;
    }
    std::memcpy(a->out + a->length, bytes, count);
    a->length += count;
}

void append(Appender* a, const char* text) { append(a, text, std::strlen(text)); }

}  // namespace

bool is_lead_byte(unsigned char byte) { return platform_is_lead_byte(byte); }

PathParts split_path(const char* name) {
    // Zeroed, so a part that is not found is an empty string.
    PathParts parts{};
    const char* scan = name;
    if (name[0] != '\0' && name[1] == ':') {
        copy_part(parts.drive, 2, name, name + 2);
        scan = name + 2;
    }
    const char* dir_end = nullptr;
    const char* last_dot = nullptr;
    const char* p = scan;
    while (*p != '\0') {
        if (is_lead_byte(static_cast<unsigned char>(*p))) {
            // A lead byte just before the closing zero steps by one, or the scan would run past
            // the end.
            p += (p[1] != '\0') ? 2 : 1;
            continue;
        }
        if (is_separator(*p)) dir_end = p + 1;
        if (*p == '.') last_dot = p;
        ++p;
    }
    const char* end = p;
    const char* rest = scan;
    if (dir_end != nullptr) {
        copy_part(parts.dir, 255, scan, dir_end);
        rest = dir_end;
    }
    // A dot before the last separator belongs to the directory: pics.old\img has no extension.
    if (last_dot != nullptr && last_dot >= rest) {
        copy_part(parts.fname, 255, rest, last_dot);
        copy_part(parts.ext, 255, last_dot, end);
    } else {
        copy_part(parts.fname, 255, rest, end);
    }
    return parts;
}

bool make_path(const PathParts& parts, char out[NAME_FIELD]) {
    Appender a{out, 0, true};
    if (parts.drive[0] != '\0') {
        // Only the first byte is taken and the colon is added here, so "Q" and "Q:" both give
        // "Q:".
        append(&a, parts.drive, 1);
        append(&a, ":");
    }
    if (parts.dir[0] != '\0') {
        append(&a, parts.dir);
        if (!ends_in_separator(parts.dir)) append(&a, "\\");
    }
    append(&a, parts.fname);
    if (parts.ext[0] != '\0') {
        if (parts.ext[0] != '.') append(&a, ".");
        append(&a, parts.ext);
    }
    // After a refusal out may already hold some parts; a zero at its start empties it.
    out[a.fits ? a.length : 0] = '\0';
    return a.fits;
}

bool has_wildcard(const char* name) { return std::strpbrk(name, "*?") != nullptr; }
