// What would make a conversion's output silently wrong, found on the index
// picture before it is encoded: a palette whose entries 0 to 3 do not run
// the way the chosen order reads them, and pixels without a grey level in a
// mode that has no transparency for them.
#pragma once

#include <cstdint>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/index_picture.h"

// Adds to *warnings, in this order:
// - a palette fact when entries 0 to 3 that the picture uses (and the file
//   gives colours for) are not light to dark in index order for -n, dark to
//   light for -r, equal neighbours allowed; in the 1-bit mode, where entry 0
//   is one level and 1 to 3 the other, entry 0 must be the lightest (-n) or
//   the darkest (-r) of them. Two entries at least must be used to compare.
//   Not under -c, where the colours decided the levels.
// - Fact::high_indices when the mode has no transparency and pixels have an
//   index of 4 or more: how many, and the first's x and y in reading order;
//   under -c Fact::transparent_pixels, since 4 is the transparent level. In
//   the 1-bit mode the fact says what they become in the palette order.
void find_conversion_warnings(const ConvertOptions& options, const IndexPicture& picture, ConvertWarnings* warnings);

// A picture of no pixels (a width or height of 0) converts, but to a file
// that shows nothing, or to C source of an empty array, which C compilers
// reject: fills *warning and returns true for one.
bool find_empty_picture_warning(const ConvertOptions& options, std::int32_t width, std::int32_t height,
                                Diagnosis* warning);
