// The rows of the table of readers for animations: Aseprite sprites and,
// where giflib is built in, GIFs. Each hands its frames over as one tall
// picture, frame after frame (input/picture_header.h), with every frame's
// duration and the tags.
//
// By index, a pixel that no frame drew (a GIF's transparent index, or the
// index past its table where it marks none; an Aseprite sprite's
// transparent index where no layer drew, or drew it on a layer other than
// the background) is transparent, never a grey: it is delivered as that
// index where the index is 4 or more, and as index 4 where it is one of 0
// to 3, so that the rule "index n is grey n" holds for every other pixel.
// Under -c the readers deliver RGBA, so that a palette that changes from
// one frame to the next gives each frame its own colours.
#pragma once

#include "input/picture_readers.h"

extern const PictureReader ASEPRITE_READER;
#if defined(GRIX_HAVE_GIFLIB)
extern const PictureReader GIF_READER;
#endif
