#include "batch/convert_files.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "batch/convert_image.h"
#include "batch/last_frames.h"
#include "batch/output_folder.h"
#include "batch/output_naming.h"
#include "batch/output_plan.h"
#include "batch/pattern_hint.h"
#include "batch/standard_input.h"
#include "common/buffer.h"
#include "common/limits.h"
#include "common/path_model.h"
#include "input/picture_file.h"
#include "output/output_writers.h"
#include "platform/platform.h"

namespace {

void note(const BatchReport* report, const char* path, Status status, const Diagnosis& diagnosis) {
    if (report != nullptr && report->note != nullptr) report->note(report->context, path, status, diagnosis);
}

// The file a person is told about: the one its form's row is known by (the
// .c file for C source).
void shown_output_path(const ConvertOptions& options, const char* output_path, char shown[NAME_FIELD]) {
    const OutputRow* row = output_row(options);
    if (row == nullptr || !row->named_path(output_path, shown)) std::strcpy(shown, output_path);
}

// The input path as a person reads it, also when it is too long for a path.
void shown_input_path(const PathParts& pattern_parts, const char* entry, char (&shown)[3 * NAME_FIELD]) {
    std::snprintf(shown, sizeof shown, "%s%s%s", pattern_parts.drive, pattern_parts.dir, entry);
}

// The warning for an output name that ends in a separator: the file was
// named by its extension alone, where --output-dir names it after its picture;
// a sheet's frames by their numbers alone, the first and the last written
// named.
void warn_named_by_extension(const ConvertOptions& options, const char* output_path, const ConvertedImage& output,
                             const BatchReport* report) {
    if (options.quiet || !output_named_by_extension(options)) return;
    char shown[NAME_FIELD];
    shown_output_path(options, output_path, shown);
    Diagnosis diagnosis;
    diagnose(&diagnosis, Fact::output_named_by_extension);
    diagnosis_set_text(&diagnosis, split_path(shown).ext);
    const OutputRow* row = output_row(options);
    if (output.sheet && row != nullptr && row->traits.per_frame) {
        std::uint32_t last = output.frame_count;
        while (last > 0 && !frame_kept(output, last - 1)) --last;
        char first_path[NAME_FIELD];
        char last_path[NAME_FIELD];
        if (last > 0 && row_file_path(*row, output_path, first_kept_frame(output), output.frame_count, first_path) &&
            row_file_path(*row, output_path, last - 1, output.frame_count, last_path)) {
            if (std::strcmp(first_path, last_path) == 0) {
                const PathParts parts = split_path(first_path);
                char name[2 * NAME_FIELD];
                std::snprintf(name, sizeof name, "%s%s", parts.fname, parts.ext);
                diagnosis_set_text(&diagnosis, name);
            } else {
                diagnose(&diagnosis, Fact::frames_named_by_extension);
                diagnosis_set_name(&diagnosis, 0, first_path, std::strlen(first_path));
                diagnosis_set_name(&diagnosis, 1, last_path, std::strlen(last_path));
            }
        }
    }
    note(report, options.output_name, STATUS_OK, diagnosis);
}

// "outdir/" in a folder that is missing was most likely meant as the
// folder itself, which --output-dir makes and a name of a file cannot.
void hint_output_dir(const ConvertOptions& options, Diagnosis* diagnosis) {
    if (diagnosis->fact != Fact::create_failed ||
        diagnosis->values[0] != static_cast<std::int64_t>(SystemReason::no_such_folder) ||
        !output_named_by_extension(options)) {
        return;
    }
    diagnosis_add_hint(diagnosis, HintKind::output_dir, options.output_name, std::strlen(options.output_name));
}

// What became of an entry the search yielded.
enum class EntryOutcome { written, failed, passed_over };

// Reads, converts and writes one entry of the plan ("-" for standard
// input), and reports its failure or its warnings.
Status convert_entry(const FileSystem& files, const ConvertOptions& run_options, const PathParts& pattern_parts,
                     const OutputPlan& plan, const PlannedEntry& entry, const BatchReport* report,
                     EntryOutcome* outcome) {
    *outcome = EntryOutcome::failed;
    ConvertOptions options = run_options;
    options.animation = entry.animation;
    const char* input_path = plan.text(entry.input);
    const char* output_path = plan.text(entry.output);
    Diagnosis diagnosis;
    // A path that does not fit is refused, never cut: an input path like an
    // unreadable file, an output path like one that cannot be created. The
    // file is still read and checked then, so that a bad picture ends the
    // batch whatever its name.
    if (input_path == nullptr) {
        char shown[3 * NAME_FIELD];
        shown_input_path(pattern_parts, plan.text(entry.name), shown);
        diagnose(&diagnosis, Fact::input_path_too_long,
                 static_cast<std::int64_t>(std::strlen(shown)), NAME_FIELD - 1);
        note(report, shown, STATUS_CANNOT_READ, diagnosis);
        return STATUS_CANNOT_READ;
    }

    ConvertedImage output;
    ConvertReport converted;  // its warnings are none under -q
    {
        PictureFile input;
        Status status = reads_standard_input(options)
                            ? open_standard_input(options, &input, &diagnosis)
                            : open_picture_file(input_path, &input, &diagnosis, LIMITS.whole_read_bytes, files);
        // A pattern such as art/*.* matches ., .. and subfolders: under -k
        // they are no pictures that failed, and the run can still end with
        // Status::ok.
        if (status != STATUS_OK && diagnosis.fact == Fact::input_is_folder && options.keep_going) {
            *outcome = EntryOutcome::passed_over;
            if (!options.quiet) {
                diagnose(&diagnosis, Fact::folder_passed_over);
                note(report, input_path, STATUS_OK, diagnosis);
            }
            return STATUS_OK;
        }
        if (status == STATUS_OK) status = convert_source(options, input.source, &output, &diagnosis, &converted);
        if (status != STATUS_OK) {
            note(report, input_path, status, diagnosis);
            return status;
        }
    }  // the input is closed before its output is written
    if (output_path == nullptr) {
        diagnose(&diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
        note(report, input_path, STATUS_CANNOT_CREATE, diagnosis);
        return STATUS_CANNOT_CREATE;
    }
    // Standard input has no plan of files: what it holds decides.
    if (reads_standard_input(options)) options.animation = output.animation.animated;
    // The frames were checked against the run's inputs by the grid the
    // header gave the plan: a picture that changed since then has frames
    // no check has seen, and is refused before any is written; so is one
    // that became an animation, or stopped being one.
    if (output.animation.animated != options.animation) {
        diagnose(&diagnosis, Fact::input_changed_since_plan, entry.frames, output.frame_count);
        note(report, input_path, STATUS_CANNOT_CREATE, diagnosis);
        return STATUS_CANNOT_CREATE;
    }
    const OutputRow* planned_row = output_row(options);
    if (output.sheet && planned_row != nullptr && planned_row->traits.per_frame && !reads_standard_input(options) &&
        !writes_standard_output(options) && output.frame_count != entry.frames) {
        diagnose(&diagnosis, Fact::input_changed_since_plan, entry.frames, output.frame_count);
        note(report, input_path, STATUS_CANNOT_CREATE, diagnosis);
        return STATUS_CANNOT_CREATE;
    }
    // The list of the frames the last run of this sheet wrote, read before
    // this run writes its own.
    LastFrames last;
    read_last_frames(files, options, output_path, report, &last);
    // A sheet whose every cell --skip-empty left out has nothing to write:
    // not a failure, since the run did what it was asked, but never a
    // silent success either; its other warnings are of no file written.
    // Where the frames of a run before are listed, they are stale now: the
    // list is written anew, naming none, and they go.
    const bool all_left_out = output.sheet && options.sheet.skip_empty && kept_frame_count(output) == 0;
    if (all_left_out && !last.found) {
        *outcome = EntryOutcome::passed_over;
        if (!options.quiet) {
            diagnose(&diagnosis, Fact::sheet_all_cells_empty, output.frame_count);
            note(report, input_path, STATUS_OK, diagnosis);
        }
        return STATUS_OK;
    }
    const ConvertWarnings& warnings = converted.warnings;
    for (int i = 0; i < warnings.count; ++i) note(report, input_path, STATUS_OK, warnings.items[i]);
    if (warnings.more > 0) {
        Diagnosis more;
        diagnose(&more, Fact::more_warnings, warnings.more);
        note(report, input_path, STATUS_OK, more);
    }
    // The file a failure is about: the .c or its header, a frame, or "-".
    char failed_path[NAME_FIELD] = "";
    const Status status = write_output(output_path, output, options, &diagnosis, failed_path, files);
    char shown[NAME_FIELD];
    shown_output_path(options, output_path, shown);
    if (status != STATUS_OK) {
        hint_output_dir(options, &diagnosis);
        note(report, failed_path[0] != '\0' ? failed_path : shown, status, diagnosis);
        return status;
    }
    *outcome = EntryOutcome::written;
    remove_last_frames(files, options, plan, output_path, output, last, report);
    if (all_left_out && !options.quiet) {
        Diagnosis relisted;
        diagnose(&relisted, Fact::sheet_all_cells_empty_relisted, output.frame_count);
        diagnosis_set_name(&relisted, 0, last.list_path, std::strlen(last.list_path));
        note(report, input_path, STATUS_OK, relisted);
    }
    // A sheet's binary frames are files of their own: the first written is
    // named (--skip-empty may have left out frame 0), and none when every
    // frame was left out.
    const OutputRow* row = output_row(options);
    const bool frames = output.sheet && row->traits.per_frame;
    const std::uint32_t first = frames ? first_kept_frame(output) : 0;
    if (!options.quiet && !writes_standard_output(options) && output_extension_replaced(options, shown) &&
        (!frames || first < output.frame_count)) {
        char written[NAME_FIELD];
        if (!frames || !row_file_path(*row, output_path, first, output.frame_count, written)) {
            std::strcpy(written, shown);
        }
        diagnose(&diagnosis, Fact::extension_replaced);
        diagnosis_set_name(&diagnosis, 0, written, std::strlen(written));
        diagnosis_set_name(&diagnosis, 1, options.output_name, std::strlen(options.output_name));
        note(report, input_path, STATUS_OK, diagnosis);
    }
    warn_named_by_extension(options, output_path, output, report);
    return status;
}

// What a run must settle before its first picture: binary data is never
// sent to a terminal, and the output folder is there. Status::ok or
// cannot_create, reported.
Status prepare_run(const FileSystem& files, const ConvertOptions& options, const BatchReport* report) {
    Diagnosis diagnosis;
    const OutputRow* row = output_row(options);
    if (writes_standard_output(options) && row != nullptr && !row->traits.text &&
        console_is_terminal(ConsoleStream::output)) {
        diagnose(&diagnosis, Fact::output_is_terminal);
        note(report, STANDARD_STREAM_NAME, STATUS_CANNOT_CREATE, diagnosis);
        return STATUS_CANNOT_CREATE;
    }
    char failed[NAME_FIELD];
    const Status status = make_run_output_folder(files, options, &diagnosis, failed);
    if (status != STATUS_OK) note(report, failed, status, diagnosis);
    return status;
}

// The search found nothing: its reason, the folder it looked in, and the
// pattern that would have found pictures when the default extension hid
// them.
void report_failed_search(const FileSystem& files, const ConvertOptions& options, const PathParts& pattern_parts,
                          SearchReason reason, const BatchReport* report) {
    Diagnosis diagnosis;
    diagnose(&diagnosis, Fact::search_failed, static_cast<std::int64_t>(reason));
    // The folder apart from the name matched in it, since either may be the
    // one mistyped.
    // The parts came from a pattern that fits its field, so they fit again.
    char folder[3 * NAME_FIELD];
    std::snprintf(folder, sizeof folder, "%s%s", pattern_parts.drive, pattern_parts.dir);
    if (folder[0] == '\0') std::strcpy(folder, ".");
    diagnosis_set_name(&diagnosis, 0, folder, std::strlen(folder));
    char name[3 * NAME_FIELD];
    std::snprintf(name, sizeof name, "%s%s", pattern_parts.fname, pattern_parts.ext);
    note(report, name, STATUS_NO_MATCH, diagnosis);
    if (reason != SearchReason::no_entry) return;
    const PatternHint hint = find_pattern_hint(files, options.input_name, pattern_parts);
    if (hint.matches == 0) return;
    diagnose(&diagnosis, Fact::pattern_would_match, hint.matches);
    note(report, hint.pattern, STATUS_NO_MATCH, diagnosis);
}

// A match one of whose files would replace what the run keeps: it is not
// read, and the line names that file.
Status refuse_entry(const OutputPlan& plan, const PlannedEntry& entry, const BatchReport* report) {
    Diagnosis diagnosis;
    const Fact fact = entry.refusal == OutputRefusal::clash      ? Fact::output_clash
                      : entry.refusal == OutputRefusal::is_input ? Fact::output_is_input
                                                                 : Fact::output_is_its_input;
    diagnose(&diagnosis, fact);
    const char* other = plan.text(plan.entry(entry.other).input);
    const char* written = plan.text(entry.clashed != OutputPlan::kNoText ? entry.clashed : entry.written);
    diagnosis_set_name(&diagnosis, 0, other, std::strlen(other));
    diagnosis_set_name(&diagnosis, 1, written, std::strlen(written));
    note(report, plan.text(entry.input), STATUS_CANNOT_CREATE, diagnosis);
    return STATUS_CANNOT_CREATE;
}

bool is_writer_failure(Status status) {
    return status == STATUS_CANNOT_CREATE || status == STATUS_CANNOT_WRITE;
}

}  // namespace

Status convert_files(const ConvertOptions& options, const BatchReport* report, const FileSystem& files,
                     const InputOptions* per_input) {
    Diagnosis diagnosis;
    if (reads_standard_input(options)) {
        // Standard input matches no line of settings, but its options are
        // judged as every input's are.
        ConvertOptions input_options = options;
        if (per_input != nullptr) {
            const Status judged = per_input->of(per_input->context, STANDARD_STREAM_NAME, &input_options);
            if (judged != STATUS_OK) return judged;
        }
        OutputPlan plan;
        Status status = plan_standard_input(input_options, &plan);
        if (status != STATUS_OK) {
            diagnose(&diagnosis, Fact::no_memory);
            note(report, STANDARD_STREAM_NAME, status, diagnosis);
            return status;
        }
        status = prepare_run(files, input_options, report);
        EntryOutcome outcome = EntryOutcome::failed;
        return status != STATUS_OK
                   ? status
                   : convert_entry(files, input_options, PathParts{}, plan, plan.entry(0), report, &outcome);
    }
    char pattern[NAME_FIELD];
    PathParts pattern_parts;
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
    const Status planned = plan_outputs(files, options, pattern, pattern_parts, &plan, &reason, per_input);
    if (planned == STATUS_BAD_OPTION) return planned;  // its line is written
    if (planned == STATUS_NO_MATCH) {
        report_failed_search(files, options, pattern_parts, reason, report);
        return STATUS_NO_MATCH;
    }
    if (planned != STATUS_OK) {
        diagnose(&diagnosis, Fact::no_memory);
        note(report, pattern, planned, diagnosis);
        return planned;
    }

    // The form of the first input decides whether binary data would reach
    // a terminal: one input is all a run onto standard output has.
    const Status prepared = prepare_run(files, plan.count() > 0 ? plan.options(0) : options, report);
    if (prepared != STATUS_OK) return prepared;

    // The last file that failed decides, so an early failure is never hidden
    // by a later success.
    Status batch_status = STATUS_OK;
    std::int64_t written = 0;
    for (std::size_t i = 0; i < plan.count(); ++i) {
        const PlannedEntry& entry = plan.entry(i);
        EntryOutcome outcome = EntryOutcome::failed;
        const Status status = entry.refusal != OutputRefusal::none
                                  ? refuse_entry(plan, entry, report)
                                  : convert_entry(files, plan.options(i), pattern_parts, plan, entry, report, &outcome);
        if (outcome == EntryOutcome::passed_over) continue;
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
