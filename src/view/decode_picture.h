// The in-memory entry of grix-view: the bytes of one input file in, the
// picture out. Any bytes at all are safe to hand it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "view/input_kind.h"
#include "view/picture.h"

// kind comes from the file's name; with unknown the content decides (a .pgd
// header or the first line of a C text). width is the -w value, 0 when none
// was given; only a sprite uses it. On STATUS_OK *out holds the picture;
// otherwise its pixels are empty and *diagnosis, when given, holds what was
// wrong. 0, 11, 16, 17 or 18.
Status decode_picture(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                      Picture* out, Diagnosis* diagnosis = nullptr);
