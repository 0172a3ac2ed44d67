// The statuses that only grix-view reports, beside those it shares with grix
// (2 command line, 6 no file a pattern names, 11 memory, 12 to 14 files, 15
// too large).
#pragma once

#include "common/status.h"

// The input is none of the files grix writes (.pgd, .pid, .psp, .c).
inline constexpr Status STATUS_NOT_GRIX_FILE = 16;
// The file's size does not fit its header, or the width it was given.
inline constexpr Status STATUS_SIZE_MISMATCH = 17;
// A sprite needs its width: a positive multiple of 8.
inline constexpr Status STATUS_NEEDS_WIDTH = 18;
// The files, or the frames of a sheet's C text, do not make one sheet: a
// frame of another kind or size than the first, a sheet's C text beside
// other files, a sheet without frames.
inline constexpr Status STATUS_NOT_ONE_SHEET = 19;
