#include "batch/convert_files.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "batch/convert_image.h"
#include "batch/output_naming.h"
#include "batch/output_plan.h"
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

// Reads, converts and writes one entry, and reports its failure or its
// warnings.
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
        Status status = open_picture_file(input_path, &input, &diagnosis);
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
    if (warnings.more > 0) {
        Diagnosis more;
        diagnose(&more, Fact::more_warnings, warnings.more);
        note(report, input_path, STATUS_OK, more);
    }
    char failed_path[NAME_FIELD] = "";
    const Status status = write_output(output_path, output, options, &diagnosis, failed_path);
    if (status != STATUS_OK) {
        char shown[NAME_FIELD];
        shown_output_path(options, output_path, shown);
        note(report, failed_path[0] != '\0' ? failed_path : shown, status, diagnosis);
    }
    return status;
}

// A match whose output would replace what the run keeps: it is not read.
Status refuse_entry(const OutputPlan& plan, const PlannedEntry& entry, const BatchReport* report) {
    Diagnosis diagnosis;
    const Fact fact = entry.refusal == OutputRefusal::clash      ? Fact::output_clash
                      : entry.refusal == OutputRefusal::is_input ? Fact::output_is_input
                                                                 : Fact::output_is_its_input;
    diagnose(&diagnosis, fact);
    diagnosis.names[0] = plan.text(plan.entry(entry.other).input);
    diagnosis.names[1] = plan.text(entry.written);
    note(report, plan.text(entry.input), STATUS_CANNOT_CREATE, diagnosis);
    return STATUS_CANNOT_CREATE;
}

bool is_writer_failure(Status status) {
    return status == STATUS_CANNOT_CREATE || status == STATUS_CANNOT_WRITE;
}

bool has_wildcard(const char* pattern) {
    return std::strpbrk(pattern, "*?") != nullptr;
}

}  // namespace

Status convert_files(const ConvertOptions& options, const BatchReport* report) {
    char pattern[NAME_FIELD];
    PathParts pattern_parts;
    Diagnosis diagnosis;
    if (!complete_pattern(options.input_name, pattern, &pattern_parts)) {
        diagnose(&diagnosis, Fact::input_path_too_long,
                 static_cast<std::int64_t>(std::strlen(options.input_name)), NAME_FIELD - 1);
        note(report, options.input_name, STATUS_CANNOT_READ, diagnosis);
        return STATUS_CANNOT_READ;
    }

    // Every output is known before the first is written, so that none
    // replaces another's or an input.
    OutputPlan plan;
    SearchReason reason = SearchReason::found;
    const Status planned = plan_outputs(options, pattern, pattern_parts, &plan, &reason);
    if (planned == STATUS_NO_MATCH) {
        diagnose(&diagnosis, Fact::search_failed, static_cast<std::int64_t>(reason));
        note(report, pattern, STATUS_NO_MATCH, diagnosis);
        return STATUS_NO_MATCH;
    }
    if (planned != STATUS_OK) {
        diagnose(&diagnosis, Fact::no_memory);
        note(report, pattern, planned, diagnosis);
        return planned;
    }

    // The last file that failed decides, so an early failure is never hidden
    // by a later success.
    Status batch_status = STATUS_OK;
    std::int64_t written = 0;
    for (std::size_t i = 0; i < plan.count(); ++i) {
        const PlannedEntry& entry = plan.entry(i);
        const Status status = entry.refusal != OutputRefusal::none
                                  ? refuse_entry(plan, entry, report)
                                  : convert_entry(options, pattern_parts, plan.text(entry.name), report);
        if (status == STATUS_OK) {
            ++written;
            continue;
        }
        batch_status = status;
        if ((entry.refusal == OutputRefusal::none && is_writer_failure(status)) || options.keep_going) continue;
        // Only a batch has more files that are now left alone.
        if (has_wildcard(pattern)) {
            char shown[3 * NAME_FIELD];
            shown_input_path(pattern_parts, plan.text(entry.name), shown);
            diagnose(&diagnosis, Fact::batch_stopped, written);
            note(report, shown, status, diagnosis);
        }
        break;
    }
    return batch_status;
}
