#include "batch/output_naming.h"

#include <cstring>

#include "batch/output_folder.h"
#include "batch/standard_input.h"
#include "common/file_formats.h"

namespace {

// Appends text behind the length bytes of out; false when the field is full.
bool append(char out[NAME_FIELD], std::size_t* length, const char* text) {
    std::size_t count = std::strlen(text);
    if (*length + count > static_cast<std::size_t>(NAME_FIELD - 1)) return false;
    std::memcpy(out + *length, text, count + 1);
    *length += count;
    return true;
}

// Splits name; false when a part had to be cut, since a cut name would
// silently point somewhere else.
bool split_whole(const char* name, PathParts* parts) {
    *parts = split_path(name);
    std::size_t kept = std::strlen(parts->drive) + std::strlen(parts->dir) + std::strlen(parts->fname) +
                       std::strlen(parts->ext);
    return kept == std::strlen(name);
}

// The extensions used here are short literals; they always fit.
void set_extension(PathParts* parts, const char* ext) { std::memcpy(parts->ext, ext, std::strlen(ext) + 1); }

}  // namespace

const char* mode_extension(Mode mode) {
    const ModeFacts* facts = mode_facts(mode);
    return facts != nullptr ? facts->extension : PGD_EXTENSION;
}

bool complete_pattern(const char* input_name, char pattern[NAME_FIELD], PathParts* pattern_parts) {
    pattern[0] = '\0';
    if (!split_whole(input_name, pattern_parts)) return false;
    if (pattern_parts->ext[0] == '\0') {
        set_extension(pattern_parts, PICTURE_EXTENSIONS[0]);
        return make_path(*pattern_parts, pattern);
    }
    std::size_t length = 0;
    return append(pattern, &length, input_name);
}

bool make_input_path(const PathParts& pattern_parts, const char* entry_name, char path[NAME_FIELD]) {
    std::size_t length = 0;
    path[0] = '\0';
    bool fits = append(path, &length, pattern_parts.drive) && append(path, &length, pattern_parts.dir) &&
                append(path, &length, entry_name);
    if (!fits) path[0] = '\0';
    return fits;
}

bool make_output_path(const ConvertOptions& options, const PathParts& pattern_parts,
                      const char* input_path, char path[NAME_FIELD]) {
    // Standard output names no file: the output takes the name it would
    // have had, for the names inside a C text.
    const bool named = options.output_name[0] != '\0' && !writes_standard_output(options);
    const char* source = named                          ? options.output_name
                         : reads_standard_input(options) ? standard_input_base_name(options)
                                                         : input_path;
    PathParts parts;
    path[0] = '\0';
    if (!split_whole(source, &parts)) return false;
    set_extension(&parts, mode_extension(options.mode));
    if (options.output_dir[0] != '\0') return path_in_output_folder(options, parts.fname, parts.ext, path);
    if (parts.drive[0] == '\0') std::memcpy(parts.drive, pattern_parts.drive, sizeof parts.drive);
    if (parts.dir[0] == '\0') std::memcpy(parts.dir, pattern_parts.dir, sizeof parts.dir);
    return make_path(parts, path);
}

bool output_extension_replaced(const ConvertOptions& options, const char* written_path) {
    if (options.output_name[0] == '\0') return false;
    const PathParts given = split_path(options.output_name);
    // "b." names no extension, only the end of the name.
    if (given.ext[0] == '\0' || given.ext[1] == '\0') return false;
    return std::strcmp(given.ext, split_path(written_path).ext) != 0;
}

bool output_named_by_extension(const ConvertOptions& options) {
    if (options.output_name[0] == '\0' || writes_standard_output(options) || options.output_dir[0] != '\0') {
        return false;
    }
    const PathParts parts = split_path(options.output_name);
    return parts.fname[0] == '\0' && parts.ext[0] == '\0';
}
