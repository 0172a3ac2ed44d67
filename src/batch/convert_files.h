#pragma once

#include "common/records.h"

// Expands the input pattern and converts every match. Returns 0, 6 to 15.
Status convert_files(const ConvertOptions& options);
