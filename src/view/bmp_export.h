// The picture as a 4-bit palette BMP whose palette indices are the pixel
// values: the grey values 0 to 3 and 4 for a transparent pixel. grix reads
// such a file back in the picture's own mode, with the normal palette order,
// into the file it came from.
#pragma once

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "view/picture.h"

// Palette: view/export_palette.h (white, light grey, dark grey, black, then
// magenta for the transparent index); the other eleven entries are black.
// On STATUS_OK *out holds the file's bytes. 0, 11, or 15 when the file would
// pass 2 GiB, with the facts in *diagnosis when given.
Status build_bmp(const Picture& picture, Buffer* out, Diagnosis* diagnosis = nullptr);
