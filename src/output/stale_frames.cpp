/*
 * Goes through the frames an earlier list names and removes those the current image did not write.
 * For each entry old_path builds the path and written_now spares a file just written; then the
 * identity is taken, inputs are spared and holds_frame compares the contents. Any doubt on the way
 * keeps the file. It has to run after the new frames are written, with a list read before that.
 */
#include "output/stale_frames.h"

#include <cstring>

#include "common/buffer.h"
#include "common/path_model.h"
#include "output/binary_writer.h"

namespace {

// The old entry's file, in the folder of the frames.
bool old_path(const char* output_path, const FrameList& old, const FrameListEntry& entry, char path[NAME_FIELD]) {
    // The folder comes from output_path, and only name and extension from the list, so a listed
    // name cannot lead to another folder.
    PathParts parts = split_path(output_path);
    const char* name = frame_list_name(old, entry);
    const PathParts own = split_path(name);
    std::memcpy(parts.fname, own.fname, sizeof parts.fname);
    std::memcpy(parts.ext, own.ext, sizeof parts.ext);
    return make_path(parts, path);
}

// Compares names by their keys, not numbers alone. Frame 0 of 101 was hero_000 and frame 0 of 2 is
// hero_00: the number is the same, but the old file is stale. A number past the grid or a skipped
// cell was not written in this run.
bool written_now(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                 std::uint32_t number, const char* path) {
    if (number >= image.frame_count || !frame_kept(image, number)) return false;
    char written[NAME_FIELD];
    char written_key[NAME_KEY_BYTES];
    char key[NAME_KEY_BYTES];
    // A name that cannot be compared is taken for one written: it stays.
    if (!frame_file_path(output_path, number, image.frame_count, written) || !file_key(files, written, written_key) ||
        !file_key(files, path, key)) {
        return true;
    }
    return std::strcmp(written_key, key) == 0;
}

// Whether the file holds exactly the bytes the list gave the frame.
bool holds_frame(const FileSystem& files, const char* path, const FrameList& old, const FrameListEntry& entry) {
    OpenedFile file;
    std::uint64_t length = 0;
    // The length is compared first, so no more than frame_bytes is ever allocated or read.
    if (!file.open(files, path, &length) || length != old.frame_bytes) return false;
    Buffer bytes;
    if (buffer_obtain(static_cast<std::size_t>(length), &bytes) != STATUS_OK) return false;
    std::uint64_t done = 0;
    while (done < length) {
        const std::int64_t got = files.read_at(files.context, file.handle(), done, bytes.bytes() + done,
                                               static_cast<std::size_t>(length - done));
        // A read may give fewer bytes than asked, hence the loop. Zero or less before the full
        // length means the contents cannot be confirmed, which counts as not holding the frame.
        if (got <= 0) return false;
        done += static_cast<std::uint64_t>(got);
    }
    return frame_hash(bytes.view()) == entry.hash;
}

}  // namespace

void remove_stale_frames(const FileSystem& files, const char* output_path, const FrameList& old,
                         const ConvertedImage& image, const StaleFrameCheck& check) {
    for (const FrameListEntry& entry : old.entries) {
        char path[NAME_FIELD];
        if (!old_path(output_path, old, entry, path) || written_now(files, output_path, image, entry.number, path)) {
            continue;
        }
        // Taken once and given to both is_input and remove, so that the removal is tied to the
        // file that was checked.
        FileIdentity identity{};
        if (!files.identity(files.context, path, &identity)) continue;  // gone already
        StaleFrame what = StaleFrame::removed;
        // Inputs are asked about first, so an input is reported as such whatever its bytes are.
        if (check.is_input(check.context, path, identity)) {
            what = StaleFrame::input;
        } else if (!holds_frame(files, path, old, entry)) {
            what = StaleFrame::changed;
        } else if (!files.remove(files.context, path, &identity)) {
            // last_error has to be read before another file call can replace it. A link to
            // matching bytes passes holds_frame and is caught only here, as not a regular file.
            what = files.last_error(files.context).reason == SystemReason::not_regular_file ? StaleFrame::changed
                                                                                            : StaleFrame::not_removed;
        }
        check.told(check.context, path, what);
    }
}
