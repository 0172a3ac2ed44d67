#include "batch/output_folder.h"

#include <cstring>

#include "common/path_model.h"
#include "common/whole_file.h"
#include "platform/platform.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Calls visit(at) for each separator of the name that is one, never the
// second byte of a double-byte character; stops when it returns false.
template <class Visit>
bool each_separator(const char* name, Visit visit) {
    for (std::size_t at = 0; name[at] != '\0';) {
        const auto c = static_cast<unsigned char>(name[at]);
        if (is_lead_byte(c) && name[at + 1] != '\0') {
            at += 2;
            continue;
        }
        if (is_separator(name[at]) && !visit(at)) return false;
        ++at;
    }
    return true;
}

bool append(char out[NAME_FIELD], std::size_t* length, const char* text, std::size_t count) {
    if (*length + count > static_cast<std::size_t>(NAME_FIELD - 1)) return false;
    std::memcpy(out + *length, text, count);
    *length += count;
    out[*length] = '\0';
    return true;
}

bool append(char out[NAME_FIELD], std::size_t* length, const char* text) {
    return append(out, length, text, std::strlen(text));
}

// The separator DIR is written with: a Windows user's "out\gfx" gets
// "out\gfx\hero.pgd", never a mix.
const char* separator_of(const char* dir) {
    const char* kind = "/";
    each_separator(dir, [&](std::size_t at) {
        if (dir[at] == '\\') kind = "\\";
        return dir[at] != '\\';
    });
    return kind;
}

// One folder of the way: there already, made now, or the reason it cannot be.
Status make_one(const FileSystem& files, const char* folder, Diagnosis* diagnosis, char failed[NAME_FIELD]) {
    PathKind kind = PathKind::missing;
    bool known = files.kind(files.context, folder, &kind);
    if (known && kind == PathKind::missing && !files.make_folder(files.context, folder)) {
        // Another run may have made it meanwhile.
        const SystemError error = files.last_error(files.context);
        known = files.kind(files.context, folder, &kind) && kind != PathKind::missing;
        if (!known || kind != PathKind::folder) {
            // The folders above are there (each was made or found before
            // it), so "no such folder" is the system's answer of a folder
            // that takes no new one (/proc): its own code is told.
            const SystemReason reason =
                error.reason == SystemReason::no_such_folder ? SystemReason::unknown : error.reason;
            diagnose(diagnosis, Fact::folder_create_failed, static_cast<std::int64_t>(reason), error.code);
            std::strcpy(failed, folder);
            return STATUS_CANNOT_CREATE;
        }
    }
    if (!known) {
        diagnose_file_error(diagnosis, Fact::folder_create_failed, files);
        std::strcpy(failed, folder);
        return STATUS_CANNOT_CREATE;
    }
    if (kind == PathKind::other) {
        diagnose(diagnosis, Fact::output_dir_not_folder);
        std::strcpy(failed, folder);
        return STATUS_CANNOT_CREATE;
    }
    return STATUS_OK;
}

}  // namespace

bool output_folder_path(const ConvertOptions& options, char folder[NAME_FIELD]) {
    folder[0] = '\0';
    if (options.output_dir[0] == '\0') return false;
    std::size_t length = 0;
    if (!append(folder, &length, options.output_dir)) return false;
    const char* separator = separator_of(options.output_dir);
    // A DIR that ends in a separator, or is a drive alone ("C:"), takes the
    // next part as it is.
    const PathParts dir_parts = split_path(options.output_dir);
    const bool open = dir_parts.fname[0] == '\0' && dir_parts.ext[0] == '\0';
    if (!open && !append(folder, &length, separator)) return false;
    if (options.output_name[0] == '\0' || is_standard_stream(options.output_name)) return true;
    // The output name's folders, taken inside DIR: its drive and the
    // separators it begins with have no place there.
    const PathParts name_parts = split_path(options.output_name);
    const char* inner = name_parts.dir;
    while (is_separator(*inner)) ++inner;
    return append(folder, &length, inner);
}

bool path_in_output_folder(const ConvertOptions& options, const char* fname, const char* ext,
                           char path[NAME_FIELD]) {
    if (!output_folder_path(options, path)) return false;
    std::size_t length = std::strlen(path);
    const bool fits = append(path, &length, fname) && append(path, &length, ext);
    if (!fits) path[0] = '\0';
    return fits;
}

Status make_output_folder(const FileSystem& files, const char* folder, Diagnosis* diagnosis, char failed[NAME_FIELD]) {
    failed[0] = '\0';
    char prefix[NAME_FIELD];
    const std::size_t length = std::strlen(folder);
    if (length >= sizeof prefix) return STATUS_CANNOT_CREATE;
    Status status = STATUS_OK;
    // Each folder of the way in turn, from the top; "/" and a drive's "C:\"
    // alone are always there.
    each_separator(folder, [&](std::size_t at) {
        const std::size_t end = at;
        const bool root = end == 0 || (end == 2 && folder[1] == ':');
        if (root) return true;
        std::memcpy(prefix, folder, end);
        prefix[end] = '\0';
        status = make_one(files, prefix, diagnosis, failed);
        return status == STATUS_OK;
    });
    if (status != STATUS_OK) return status;
    const PathParts parts = split_path(folder);
    if (parts.fname[0] == '\0' && parts.ext[0] == '\0') return STATUS_OK;  // ends in a separator: done
    return make_one(files, folder, diagnosis, failed);
}

Status make_run_output_folder(const FileSystem& files, const ConvertOptions& options, Diagnosis* diagnosis,
                              char failed[NAME_FIELD]) {
    failed[0] = '\0';
    if (options.output_dir[0] == '\0' || writes_standard_output(options)) return STATUS_OK;
    char folder[NAME_FIELD];
    if (!output_folder_path(options, folder)) {
        diagnose(diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
        std::strcpy(failed, options.output_dir);
        return STATUS_CANNOT_CREATE;
    }
    return make_output_folder(files, folder, diagnosis, failed);
}
