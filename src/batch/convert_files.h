#pragma once

#include "common/convert_options.h"
#include "common/status.h"

// Expands the input pattern and converts every match. Returns 0, 6 to 15.
Status convert_files(const ConvertOptions& options);
