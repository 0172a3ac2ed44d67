// The picture as a terminal shows it: each text line holds two pixel rows as
// upper half blocks (foreground the upper pixel, background the lower one) in
// 24-bit colour, then one line names the format, the size and how many pixels
// are transparent. The text is UTF-8 with plain line feeds.
#pragma once

#include <cstddef>

#include "view/picture.h"

// Receives the text piece by piece; returns false to stop.
using DrawSink = bool (*)(void* context, const char* bytes, std::size_t count);

// False when the sink refused a piece.
bool draw_picture(const Picture& picture, DrawSink sink, void* context);
