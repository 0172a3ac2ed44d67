// The frames the last run of a sheet wrote that this run does not (a cell
// now empty under --skip-empty, a grid that shrank or whose numbers took
// another digit): each is removed only when it is still what grix wrote,
// so that nothing else is ever lost. Its name must be the frames row's for
// that cell (the list's reader holds to that), the name must be a regular
// file's own (no link, no folder), no input of the run, and its bytes the
// ones the list gave the frame, by length and hash.
#pragma once

#include <cstdint>

#include "common/converted_image.h"
#include "output/frame_list.h"
#include "platform/file_system.h"

// What became of a file the old list named that this run does not write.
enum class StaleFrame : std::uint8_t {
    removed,
    changed,      // kept: no longer the bytes grix wrote, or a link, a folder, a device
    input,        // kept: an input of this run, by its name or its identity
    not_removed,  // kept: the system refused (its reason for last_error)
};

struct StaleFrameCheck {
    void* context;
    // Whether the file of path, of that identity, is an input of the run.
    bool (*is_input)(void* context, const char* path, const FileIdentity& identity);
    // Told of each file the old list named and this run does not write,
    // but for one that is gone already.
    void (*told)(void* context, const char* path, StaleFrame what);
};

// For the frames of output_path just written from image, with the list
// read before they were.
void remove_stale_frames(const FileSystem& files, const char* output_path, const FrameList& old,
                         const ConvertedImage& image, const StaleFrameCheck& check);
