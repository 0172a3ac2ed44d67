// The refusal of a file that is none of those grix writes, shared by the
// decoders that find it out: the line shows how the file starts, so that a
// BMP or PNG given by mistake is plain to see.
#pragma once

#include <cstddef>

#include "common/diagnosis.h"
#include "common/status.h"

// STATUS_NOT_GRIX_FILE, with an empty file or the file's first bytes in
// *diagnosis (null-safe).
Status refuse_not_grix_output(const unsigned char* bytes, std::size_t count, Diagnosis* diagnosis);
