// The picture as a terminal shows it: each text line holds two pixel rows as
// upper half blocks (foreground the upper pixel, background the lower one) in
// 24-bit colour, then one line names the format, the size and how many pixels
// are transparent, and for a sheet its frames and cells. The text is UTF-8
// with plain line feeds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "view/frame_grid.h"
#include "view/picture.h"

// Receives the text piece by piece; returns false to stop.
using DrawSink = bool (*)(void* context, const char* bytes, std::size_t count);

// Each pixel takes one column. A terminal of `columns` columns that is
// narrower than the picture would wrap every row into the next and show
// nothing like it, so then only the line is written, saying so. columns is 0
// when the width is unknown (a pipe, a file): the picture is drawn whole.
// False when the sink refused a piece. sheet is null, or its frames 0, for a
// file's own picture.
bool draw_picture(const Picture& picture, std::int64_t columns, DrawSink sink, void* context,
                  const SheetShape* sheet = nullptr);

// The line under the drawing alone, with its line feed: the web page draws
// the picture itself and shows this line beside it.
bool describe_picture(const Picture& picture, DrawSink sink, void* context, const SheetShape* sheet = nullptr);
