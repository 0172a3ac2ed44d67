/*
 * Carries the frame list of a sheet's last run across the writing of the new one. The caller keeps
 * the LastFrames that read_last_frames fills and hands it to remove_last_frames, which leaves the
 * removal to remove_stale_frames and supplies two callbacks: one protects the run's inputs, the
 * other reports each outcome. Both callbacks get the run through a RunCheck passed as their
 * context.
 */
#include "batch/last_frames.h"

#include <cstring>

#include "output/output_writers.h"
#include "output/stale_frames.h"

namespace {

void note(const BatchReport* report, const char* path, Status status, const Diagnosis& diagnosis) {
    if (report != nullptr && report->note != nullptr) report->note(report->context, path, status, diagnosis);
}

// Holds borrowed pointers only. It lives on the stack of remove_last_frames, so it is valid just
// for the call to remove_stale_frames.
struct RunCheck {
    const FileSystem* files;
    const ConvertOptions* options;
    const OutputPlan* plan;
    const char* list_path;
    const BatchReport* report;
};

// Compares by name key first, then by file identity, so an input reached under a second name, such
// as a hard link, is still recognised.
bool is_run_input(void* context, const char* path, const FileIdentity& identity) {
    const RunCheck& run = *static_cast<const RunCheck*>(context);
    const FileSystem& files = *run.files;
    char key[NAME_KEY_BYTES];
    // A name that cannot be compared is taken for an input's: it stays.
    if (!file_key(files, path, key)) return true;
    for (std::size_t i = 0; i < run.plan->count(); ++i) {
        const char* input = run.plan->text(run.plan->entry(i).input);
        if (input == nullptr) continue;
        char input_key[NAME_KEY_BYTES];
        // An input whose key cannot be made is not passed over: its identity is still compared
        // below.
        if (file_key(files, input, input_key) && std::strcmp(key, input_key) == 0) return true;
        FileIdentity other{};
        // Device and index must both match, since two devices may use the same index for different
        // files.
        if (files.identity(files.context, input, &other) && other.device == identity.device &&
            other.index == identity.index) {
            return true;
        }
    }
    return false;
}

void tell(void* context, const char* path, StaleFrame what) {
    const RunCheck& run = *static_cast<const RunCheck*>(context);
    if (run.options->quiet) return;
    Diagnosis diagnosis;
    switch (what) {
        case StaleFrame::removed: diagnose(&diagnosis, Fact::stale_frame_removed); break;
        case StaleFrame::changed: diagnose(&diagnosis, Fact::stale_frame_changed); break;
        case StaleFrame::input: diagnose(&diagnosis, Fact::stale_frame_input); break;
        case StaleFrame::not_removed: {
            const SystemError error = run.files->last_error(run.files->context);
            diagnose(&diagnosis, Fact::stale_frame_not_removed, static_cast<std::int64_t>(error.reason), error.code);
            break;
        }
    }
    // The line is about the frame at path; name 0 tells which list it came from.
    diagnosis_set_name(&diagnosis, 0, run.list_path, std::strlen(run.list_path));
    // Even a frame that could not be removed is noted with STATUS_OK, not as a failure.
    note(run.report, path, STATUS_OK, diagnosis);
}

// The frames row, when these options write its files rather than standard output.
const OutputRow* frames_row(const ConvertOptions& options) {
    const OutputRow* row = output_row(options);
    if (row == nullptr || !row->traits.per_frame || writes_standard_output(options)) return nullptr;
    return row;
}

}  // namespace

void read_last_frames(const FileSystem& files, const ConvertOptions& options, const char* output_path,
                      const BatchReport* report, LastFrames* last) {
    // Cleared first, so that each early return leaves a state on which remove_last_frames does
    // nothing.
    last->found = false;
    const OutputRow* row = frames_row(options);
    if (row == nullptr || !row_list_path(*row, output_path, last->list_path)) return;
    Diagnosis diagnosis;
    bool found = false;
    const Status status = read_frame_list(files, last->list_path, &last->list, &found, &diagnosis);
    last->found = status == STATUS_OK && found;
    if (status == STATUS_NOT_GRIX_FILE && !options.quiet) {
        // The value read_frame_list left in values[0] is carried into the new fact.
        diagnose(&diagnosis, Fact::frame_list_ignored, diagnosis.values[0]);
        note(report, last->list_path, STATUS_OK, diagnosis);
    }
}

void remove_last_frames(const FileSystem& files, const ConvertOptions& options, const OutputPlan& plan,
                        const char* output_path, const ConvertedImage& image, const LastFrames& last,
                        const BatchReport* report) {
    if (!last.found || frames_row(options) == nullptr) return;
    RunCheck run{&files, &options, &plan, last.list_path, report};
    remove_stale_frames(files, output_path, last.list, image, StaleFrameCheck{&run, is_run_input, tell});
}
