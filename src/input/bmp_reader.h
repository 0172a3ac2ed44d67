// A BMP file's pixel rows taken apart into the index picture.
#pragma once

#include <span>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/index_picture.h"
#include "common/status.h"
#include "input/bmp_checks.h"

// Every check of the file for the mode, in their order: the headers (12),
// the mode's dimensions (7, 8, 9), the depth (10), the limits (15), the
// rows (12). On STATUS_OK *plan says how to extract the picture; otherwise
// *diagnosis, when given, holds the facts, and a file that does not start
// as a BMP does is said to be none.
Status plan_bmp(std::span<const unsigned char> file, Mode mode, BmpPlan* plan, Diagnosis* diagnosis = nullptr);

// Copies the stored rows, or decodes the RLE8 / RLE4 data, of a file whose
// layout plan_bmp (or plan_bmp_layout and check_bmp_rows) found, into
// *picture; nothing is checked again. STATUS_CANNOT_READ for compressed data that
// is faulty, STATUS_NO_MEMORY when the pixels cannot be obtained; on failure
// the pixels are empty and *diagnosis, when given, says where the data broke.
Status extract_index_picture(std::span<const unsigned char> file, const BmpLayout& layout, IndexPicture* picture,
                             Diagnosis* diagnosis = nullptr);
