/*
 * Refuses an output path that would land on a file being read. Named inputs are compared by name
 * key and then by file identity, since either can meet without the other; standard input has no
 * name, so identity alone decides there. Both checks only look and report, so they have to run
 * before the output is opened for writing.
 */
#include "view/output_guard.h"

#include <cstring>

namespace {

void refuse(const char* input, Diagnosis* diagnosis) {
    diagnose(diagnosis, Fact::output_is_view_input);
    diagnosis_set_name(diagnosis, 0, input, std::strlen(input));
}

// A key that cannot be made counts as no match, which leaves the answer to the identities.
bool same_name(const FileSystem& files, const char* a, const char* b) {
    char key_a[NAME_KEY_BYTES];
    char key_b[NAME_KEY_BYTES];
    return file_key(files, a, key_a) && file_key(files, b, key_b) && std::strcmp(key_a, key_b) == 0;
}

}  // namespace

Status check_output_not_input(const char* output, const FileList& inputs, const char** input,
                              Diagnosis* diagnosis, const FileSystem& files) {
    // An output that does not exist yet is no file of the run's: only the
    // names can meet then.
    FileIdentity written{};
    const bool exists = files.identity(files.context, output, &written);
    for (const char* path = first_file(inputs); path != nullptr; path = next_file(inputs, path)) {
        FileIdentity read{};
        // Device and index must both agree, as an index is unique only within its device.
        const bool same = same_name(files, output, path) ||
                          (exists && files.identity(files.context, path, &read) &&
                           read.device == written.device && read.index == written.index);
        if (!same) continue;
        *input = path;
        refuse(path, diagnosis);
        return Status::cannot_create;
    }
    return Status::ok;
}

Status check_output_not_standard_input(const char* output, Diagnosis* diagnosis, const FileSystem& files) {
    FileIdentity read{};
    FileIdentity written{};
    // Without both identities there is nothing to compare, as when the output does not exist yet,
    // and the answer is ok.
    if (!file_handle_identity(standard_input_file(), &read) || !files.identity(files.context, output, &written) ||
        read.device != written.device || read.index != written.index) {
        return Status::ok;
    }
    refuse("-", diagnosis);
    return Status::cannot_create;
}
