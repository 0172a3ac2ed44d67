// Reads back the C text that grix writes for a binary file: the name in the
// first comment line tells the file's kind, the values between the braces
// (decimal or 0x hexadecimal, 0 to 255, separated by commas) are its bytes.
#pragma once

#include <cstddef>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "view/input_kind.h"

// On STATUS_OK, *kind is pgd, pid or psp and *bytes holds the file's bytes.
// Otherwise *bytes is empty and *diagnosis, when given, says why: 11, 16, or
// 17 when the SIZE line disagrees with the number of values.
Status decode_source_text(const unsigned char* text, std::size_t count, InputKind* kind, Buffer* bytes,
                          Diagnosis* diagnosis = nullptr);
