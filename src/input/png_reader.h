// The PNG reader of the table of readers: an indexed PNG as its indices,
// any other colour type as RGBA rows, decoded by libspng.
#pragma once

#include "input/picture_readers.h"

extern const PictureReader PNG_READER;

// The facts of a reader's failure, for the diagnostic line.
struct PngError;
void diagnose_png_error(Status status, const PngError& error, Diagnosis* diagnosis);
