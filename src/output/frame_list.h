// The list of a sheet's binary frames, written beside them as one more file
// of their set (hero.psp.frames for hero_00.psp, hero_01.psp, ...), so that
// a later run of the sheet knows which files the last one wrote and what
// each held, and grix-view and a game's build know which frames are
// current. A text of lines ending in LF, every field in one spelling only:
//
//   grix frames 1
//   mode sprite                 (1bit, 2bit, mask, icon or sprite)
//   grid 4 2 16 16              (columns, rows, cell width, cell height)
//   bytes 64                    (of each frame's file)
//   count 3                     (the frames that follow)
//   9f1c0a7e5b3d2c41 hero_00.psp
//
// A frame's line is the 64-bit FNV-1a of its file's bytes in 16 lowercase
// hexadecimal digits and its bare name, exactly as the frames row names
// frame `number` of the grid; numbers ascend. The list is named after the
// path the frames take their numbers into, extension and all, so that the
// sheets of two modes in one folder keep lists of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/buffer.h"
#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/growing_array.h"
#include "common/name_field.h"
#include "common/status.h"
#include "platform/file_system.h"

inline constexpr char FRAME_LIST_EXTENSION[] = ".frames";

// The list beside the frames of named_path (hero.psp: hero.psp.frames).
// False when it does not fit its field.
bool frame_list_path(const char* named_path, char path[NAME_FIELD]);

// The path the frames of a list take their numbers into (hero.psp of
// hero.psp.frames); false for a name without the list's extension.
bool frame_list_named_path(const char* list_path, char path[NAME_FIELD]);

struct FrameListEntry {
    std::uint32_t number;  // the frame's cell, left to right and top to bottom
    std::uint64_t hash;    // of the file's bytes (frame_hash)
    std::size_t name;      // offset of its bare name in the list's text
};

// A list read back: its fields and a line for each frame.
struct FrameList {
    Mode mode = Mode::psp_sprite;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::uint32_t cell_width = 0;
    std::uint32_t cell_height = 0;
    std::uint64_t frame_bytes = 0;
    Buffer text;  // the file's bytes, each line's end made a zero byte
    GrowingArray<FrameListEntry> entries;
};

inline const char* frame_list_name(const FrameList& list, const FrameListEntry& entry) {
    return reinterpret_cast<const char*>(list.text.bytes()) + entry.name;
}

// 64-bit FNV-1a: enough to tell the file grix wrote from one that took its
// name since, which is all the list is asked.
std::uint64_t frame_hash(std::span<const unsigned char> bytes);

// Reads the list at list_path. Status::ok with *found false when there is
// none (no such file); not_grix_file with Fact::frame_list_broken and [0]
// the first line at fault for bytes that are not such a list; cannot_read
// when it cannot be read; no_memory. On any status but ok with *found, the
// list is empty.
Status read_frame_list(const FileSystem& files, const char* list_path, FrameList* list, bool* found,
                       Diagnosis* diagnosis = nullptr);

// Writes the list of the frames --skip-empty kept, for the frames of
// output_path (written by write_frame_files), as that writer's last file.
// Status::ok, cannot_create or cannot_write, the file in failed_path.
Status write_frame_list(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                        const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]);
