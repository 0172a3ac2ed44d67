#include "batch/convert_files.h"

#include <cstring>
#include <utility>

#include "batch/convert_image.h"
#include "batch/output_naming.h"
#include "common/buffer.h"
#include "common/whole_file.h"
#include "output/source_writer.h"
#include "platform/platform.h"

namespace {

const char* reason_text(SearchReason reason) {
    switch (reason) {
        case SearchReason::no_memory: return "Not enough space";
        case SearchReason::other: return "Invalid argument";
        default: return "No such file or directory";
    }
}

Status write_output(const ConvertOptions& options, const char* output_path, const Buffer& output) {
    switch (options.output_form) {
        case OutputForm::binary:
            return write_whole_file(output_path, output.view());
        case OutputForm::source_decimal:
        case OutputForm::source_hexadecimal:
            // plan_mode kept every output within a signed 32-bit count.
            return write_source_file(output_path, output.bytes(), static_cast<std::int32_t>(output.size()), options);
    }
    return STATUS_BAD_OPTION;
}

// Reads, converts and writes one entry. A status other than 0, 13 and 14
// ends the batch.
Status convert_entry(const ConvertOptions& options, const PathParts& pattern_parts, const char* entry) {
    char input_path[NAME_FIELD];
    char output_path[NAME_FIELD];
    // A path that does not fit is refused, never cut: an input path like an
    // unreadable file, an output path like one that cannot be created. The
    // file is still read and checked then, so that a bad picture ends the
    // batch whatever its name.
    if (!make_input_path(pattern_parts, entry, input_path)) return STATUS_CANNOT_READ;
    const bool output_fits = make_output_path(options, pattern_parts, input_path, output_path);

    Buffer file;
    Status status = read_whole_file(input_path, &file);
    if (status != STATUS_OK) return status;
    Buffer output;
    status = convert_image(options, std::move(file), &output);
    if (status != STATUS_OK) return status;
    return output_fits ? write_output(options, output_path, output) : STATUS_CANNOT_CREATE;
}

bool is_writer_failure(Status status) {
    return status == STATUS_CANNOT_CREATE || status == STATUS_CANNOT_WRITE;
}

}  // namespace

Status convert_files(const ConvertOptions& options) {
    char pattern[NAME_FIELD];
    PathParts pattern_parts;
    if (!complete_pattern(options.input_name, pattern, &pattern_parts)) return STATUS_CANNOT_READ;

    DirectorySearch search;
    char entry[260];
    const SearchReason reason = search.begin(pattern, entry);
    if (reason != SearchReason::found) {
        const char* text = reason_text(reason);
        console_write(ConsoleStream::error, text, std::strlen(text));
        return STATUS_NO_MATCH;
    }

    // The last writer that failed decides, so an early failure is never hidden
    // by a later success.
    Status batch_status = STATUS_OK;
    do {
        Status status = convert_entry(options, pattern_parts, entry);
        if (is_writer_failure(status)) {
            batch_status = status;
        } else if (status != STATUS_OK) {
            batch_status = status;
            break;
        }
    } while (search.next(entry));
    return batch_status;
}
