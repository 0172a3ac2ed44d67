// How the page takes the files of a drop or a folder, by the programs' own
// rules: which of them grix converts, which grix-view shows, and which of
// grix's files are the frames of one sheet and so are shown as one.
#pragma once

#include "web/json_text.h"

// paths: count UTF-8 paths one behind the other, each ending in a zero
// byte, as the page names the files ("/" between folders). Writes
//   {"kinds":[kind, ...],"sheets":[[index, ...], ...]}
// with a kind for each path:
//   "picture"  the extension of a picture grix reads (.bmp, .png, .gif,
//              .ase, .aseprite)
//   "pgd", "pid", "psp", "source"
//              a file grix-view reads back, by its extension (.pgd, .pid,
//              .psp, .c), as grix-view tells them
//   "frames"   the list of frames grix writes beside a sheet's frames
//              (hero.psp.frames), when frames of its sheet are among the
//              paths
//   null       any other
// (letters in either case), and in "sheets", in the order of each one's
// first path, the indices of the .pgd, .pid and .psp files that grix-view
// places by their numbers: two or more named as grix names a sheet's
// frames (name_00.psp, ...), the same path but for the number, all numbers
// different; with the sheet's list among them, where it stands, which
// makes one frame a sheet too (grix-view then shows the frames it names).
void write_file_plan_json(JsonText* json, const char* paths, int count);
