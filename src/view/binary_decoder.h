// Turns the bytes of the binary files grix writes back into pictures. Every
// size is checked before a byte is read: a file that does not fit its header
// or width is refused, never read past.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "view/picture.h"

// Each says what was wrong in *diagnosis, when given.

// A .pgd: the 20-byte header tells the size and which of the three layouts
// follows. Status::ok, no_memory, not_grix_file or size_mismatch.
Status decode_pgd(const unsigned char* bytes, std::size_t count, Picture* out, Diagnosis* diagnosis = nullptr);

// A .pid: exactly 256 bytes, 32 x 32 at 2 bits. Status::ok, no_memory or
// size_mismatch.
Status decode_pid(const unsigned char* bytes, std::size_t count, Picture* out, Diagnosis* diagnosis = nullptr);

// A .psp of the given width; the height follows from the size and must be a
// multiple of 8. Status::ok, no_memory, size_mismatch or needs_width.
Status decode_psp(const unsigned char* bytes, std::size_t count, std::int64_t width, Picture* out,
                  Diagnosis* diagnosis = nullptr);
