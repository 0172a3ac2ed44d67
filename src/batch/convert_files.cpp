#include "batch/convert_files.h"

// Placeholder until the batch loop lands.
Status convert_files(const ConvertOptions&) { return STATUS_NO_MATCH; }
