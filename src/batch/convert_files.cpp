#include "batch/convert_files.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "batch/convert_image.h"
#include "batch/output_folder.h"
#include "batch/output_naming.h"
#include "batch/standard_input.h"
#include "common/buffer.h"
#include "input/picture_file.h"
#include "output/output_writers.h"
#include "platform/platform.h"

namespace {

void note(const BatchReport* report, const char* path, Status status, const Diagnosis& diagnosis) {
    if (report != nullptr && report->note != nullptr) report->note(report->context, path, status, diagnosis);
}

// The file a person is told about for a failed write: the .c file for C source.
void shown_output_path(const ConvertOptions& options, const char* output_path, char shown[NAME_FIELD]) {
    const OutputWriter* writer = output_writer(options.output_form);
    if (writer == nullptr || !writer->file_path(output_path, shown)) std::strcpy(shown, output_path);
}

// The input path as a person reads it, also when it is too long for a path.
void shown_input_path(const PathParts& pattern_parts, const char* entry, char (&shown)[3 * NAME_FIELD]) {
    std::snprintf(shown, sizeof shown, "%s%s%s", pattern_parts.drive, pattern_parts.dir, entry);
}

// The warning for an output name that ends in a separator: the file was
// named by its extension alone, where --output-dir names it after its picture.
void warn_named_by_extension(const ConvertOptions& options, const char* output_path, const BatchReport* report) {
    if (options.quiet || !output_named_by_extension(options)) return;
    char shown[NAME_FIELD];
    shown_output_path(options, output_path, shown);
    Diagnosis diagnosis;
    diagnose(&diagnosis, Fact::output_named_by_extension);
    diagnosis_set_text(&diagnosis, split_path(shown).ext);
    note(report, options.output_name, STATUS_OK, diagnosis);
}

// Reads, converts and writes one entry ("-" for standard input), and
// reports its failure or its warnings.
Status convert_entry(const ConvertOptions& options, const PathParts& pattern_parts, const char* entry,
                     const BatchReport* report) {
    char input_path[NAME_FIELD];
    char output_path[NAME_FIELD];
    Diagnosis diagnosis;
    // A path that does not fit is refused, never cut: an input path like an
    // unreadable file, an output path like one that cannot be created. The
    // file is still read and checked then, so that a bad picture ends the
    // batch whatever its name.
    if (!make_input_path(pattern_parts, entry, input_path)) {
        char shown[3 * NAME_FIELD];
        shown_input_path(pattern_parts, entry, shown);
        diagnose(&diagnosis, Fact::input_path_too_long,
                 static_cast<std::int64_t>(std::strlen(shown)), NAME_FIELD - 1);
        note(report, shown, STATUS_CANNOT_READ, diagnosis);
        return STATUS_CANNOT_READ;
    }
    const bool output_fits = make_output_path(options, pattern_parts, input_path, output_path);

    ConvertedImage output;
    ConvertReport converted;  // its warnings are none under -q
    {
        PictureFile input;
        Status status = reads_standard_input(options) ? open_standard_input(&input, &diagnosis)
                                                      : open_picture_file(input_path, &input, &diagnosis);
        if (status == STATUS_OK) status = convert_source(options, input.source, &output, &diagnosis, &converted);
        if (status != STATUS_OK) {
            note(report, input_path, status, diagnosis);
            return status;
        }
    }  // the input is closed before its output is written
    if (!output_fits) {
        diagnose(&diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
        note(report, input_path, STATUS_CANNOT_CREATE, diagnosis);
        return STATUS_CANNOT_CREATE;
    }
    const ConvertWarnings& warnings = converted.warnings;
    for (int i = 0; i < warnings.count; ++i) note(report, input_path, STATUS_OK, warnings.items[i]);
    // The file a failure is about: the .c or its header, or "-".
    char failed[NAME_FIELD] = {};
    const Status status = write_output(output_path, output, options, &diagnosis, failed);
    if (status != STATUS_OK) {
        char shown[NAME_FIELD];
        if (failed[0] != '\0') {
            std::strcpy(shown, failed);
        } else {
            shown_output_path(options, output_path, shown);
        }
        note(report, shown, status, diagnosis);
        return status;
    }
    warn_named_by_extension(options, output_path, report);
    return status;
}

// What a run must settle before its first picture: binary data is never
// sent to a terminal, and the output folder is there. 0 or 13, reported.
Status prepare_run(const ConvertOptions& options, const BatchReport* report) {
    Diagnosis diagnosis;
    if (writes_standard_output(options) && options.output_form == OutputForm::binary &&
        console_is_terminal(ConsoleStream::output)) {
        diagnose(&diagnosis, Fact::output_is_terminal);
        note(report, STANDARD_STREAM_NAME, STATUS_CANNOT_CREATE, diagnosis);
        return STATUS_CANNOT_CREATE;
    }
    char failed[NAME_FIELD];
    const Status status = make_run_output_folder(options, &diagnosis, failed);
    if (status != STATUS_OK) note(report, failed, status, diagnosis);
    return status;
}

bool is_writer_failure(Status status) {
    return status == STATUS_CANNOT_CREATE || status == STATUS_CANNOT_WRITE;
}

bool has_wildcard(const char* pattern) {
    return std::strpbrk(pattern, "*?") != nullptr;
}

}  // namespace

Status convert_files(const ConvertOptions& options, const BatchReport* report) {
    if (reads_standard_input(options)) {
        const Status status = prepare_run(options, report);
        return status != STATUS_OK ? status : convert_entry(options, PathParts{}, STANDARD_STREAM_NAME, report);
    }
    char pattern[NAME_FIELD];
    PathParts pattern_parts;
    Diagnosis diagnosis;
    if (!complete_pattern(options.input_name, pattern, &pattern_parts)) {
        diagnose(&diagnosis, Fact::input_path_too_long,
                 static_cast<std::int64_t>(std::strlen(options.input_name)), NAME_FIELD - 1);
        note(report, options.input_name, STATUS_CANNOT_READ, diagnosis);
        return STATUS_CANNOT_READ;
    }

    DirectorySearch search;
    char entry[260];
    const SearchReason reason = search.begin(pattern, entry);
    if (reason != SearchReason::found) {
        diagnose(&diagnosis, Fact::search_failed, static_cast<std::int64_t>(reason));
        note(report, pattern, STATUS_NO_MATCH, diagnosis);
        return STATUS_NO_MATCH;
    }

    const Status prepared = prepare_run(options, report);
    if (prepared != STATUS_OK) return prepared;

    // The last file that failed decides, so an early failure is never hidden
    // by a later success.
    Status batch_status = STATUS_OK;
    std::int64_t written = 0;
    do {
        const Status status = convert_entry(options, pattern_parts, entry, report);
        if (status == STATUS_OK) {
            ++written;
            continue;
        }
        batch_status = status;
        if (is_writer_failure(status) || options.keep_going) continue;
        // Only a batch has more files that are now left alone.
        if (has_wildcard(pattern)) {
            char shown[3 * NAME_FIELD];
            shown_input_path(pattern_parts, entry, shown);
            diagnose(&diagnosis, Fact::batch_stopped, written);
            note(report, shown, status, diagnosis);
        }
        break;
    } while (search.next(entry));
    return batch_status;
}
