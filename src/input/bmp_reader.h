// The BMP reader of the table of readers: palette pictures of 1, 4 or 8
// bits (plain, RLE8, RLE4) as indices, and 16, 24 or 32 bits (plain or bit
// fields) as RGBA rows. Windows and OS/2 headers.
#pragma once

#include "input/picture_readers.h"

extern const PictureReader BMP_READER;
