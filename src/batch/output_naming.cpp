#include "batch/output_naming.h"

// Placeholder until the naming rules land.
const char* mode_extension(unsigned) { return ".pgd"; }
bool complete_pattern(const char*, char[NAME_FIELD], PathParts*) { return false; }
bool make_input_path(const PathParts&, const char*, char[NAME_FIELD]) { return false; }
bool make_output_path(const ConvertOptions&, const PathParts&, const char*, char[NAME_FIELD]) {
    return false;
}
