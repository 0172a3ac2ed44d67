/*
 * Hands the path's own bytes through in both directions, so a name that is not valid text in any
 * encoding still survives.
 */
#include "support/native_names.h"

// Names are bytes on POSIX already.
std::filesystem::path path_from_bytes(const std::string& bytes) { return std::filesystem::path(bytes); }

std::string generic_bytes(const std::filesystem::path& path) { return path.generic_string(); }

std::string native_bytes(const std::filesystem::path& path) { return path.string(); }

unsigned names_code_page() { return 0; }

bool runs_in_english() { return true; }
