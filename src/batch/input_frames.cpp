/*
 * Both counts open the picture through the given file system and share one outcome: every
 * diagnosis is dropped, so false comes without a reason and leaves *count untouched. The grid
 * count needs the options, since it comes from a plan, while the animation count asks the format's
 * reader directly.
 */
#include "batch/input_frames.h"

#include "common/sheet_layout.h"
#include "input/picture_file.h"
#include "input/picture_input.h"
#include "input/picture_readers.h"

bool input_frame_count(const FileSystem& files, const ConvertOptions& options, const char* path,
                       std::uint32_t* count) {
    PictureFile input;
    Diagnosis unused;
    if (open_picture_file(path, &input, &unused, 0, files) != Status::ok) return false;
    PicturePlan plan{};
    // The plan is looked at only after planning succeeded; one without frames also gives false.
    if (plan_picture(input.source, options, &plan, &unused) != Status::ok || !plan_has_frames(plan)) return false;
    *count = static_cast<std::uint32_t>(sheet_cells(plan.cells));
    return true;
}

bool input_animation_frames(const FileSystem& files, const char* path, std::uint32_t* count) {
    PictureFile input;
    Diagnosis unused;
    if (open_picture_file(path, &input, &unused, 0, files) != Status::ok) return false;
    const PictureReader* reader = find_source_reader(input.source);
    if (reader == nullptr || !reader->animated) return false;
    PictureHeader header;
    // A single-frame picture is no animation: frame_count 1 gives false, 2 gives true.
    if (reader->read_header(input.source, &header, &unused) != Status::ok || header.frame_count < 2) return false;
    *count = header.frame_count;
    return true;
}
