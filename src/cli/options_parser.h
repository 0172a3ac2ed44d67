#pragma once

#include "common/convert_options.h"
#include "common/status.h"

// Empty names, mode 3 (-m), the normal palette order, binary output.
void set_default_options(ConvertOptions* options);

// Fills options, which holds its defaults already, from argv[1..argc-1].
// Returns 0, 1, 2, 4 or 5.
Status parse_options(int argc, char** argv, ConvertOptions* options);
