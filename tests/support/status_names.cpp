/*
 * Translates between status names and exit codes by scanning one shared table from the top, so
 * both directions agree as long as no name or code appears twice.
 */
#include "support/status_names.h"

#include "common/status.h"
#include "view/view_status.h"

namespace {

// static_cast both ways: it holds whether a status is a plain integer or
// an enumeration.
struct StatusName {
    const char* name;
    int exit_code;
};

// A status without a row here is unknown in both directions. If two rows shared a code, the
// reverse lookup would give only the first one's name.
constexpr StatusName kNames[] = {
    {"ok", static_cast<int>(STATUS_OK)},
    {"no_input", static_cast<int>(STATUS_NO_INPUT)},
    {"bad_option", static_cast<int>(STATUS_BAD_OPTION)},
    {"too_many_names", static_cast<int>(STATUS_TOO_MANY_NAMES)},
    {"wildcard_with_output", static_cast<int>(STATUS_WILDCARD_WITH_OUTPUT)},
    {"no_match", static_cast<int>(STATUS_NO_MATCH)},
    {"bad_width_1bit", static_cast<int>(STATUS_BAD_WIDTH_1BIT)},
    {"bad_width_2bit", static_cast<int>(STATUS_BAD_WIDTH_2BIT)},
    {"not_icon_size", static_cast<int>(STATUS_NOT_ICON_SIZE)},
    {"bad_depth", static_cast<int>(STATUS_BAD_DEPTH)},
    {"no_memory", static_cast<int>(STATUS_NO_MEMORY)},
    {"cannot_read", static_cast<int>(STATUS_CANNOT_READ)},
    {"cannot_create", static_cast<int>(STATUS_CANNOT_CREATE)},
    {"cannot_write", static_cast<int>(STATUS_CANNOT_WRITE)},
    {"too_large", static_cast<int>(STATUS_TOO_LARGE)},
    {"not_grix_file", static_cast<int>(STATUS_NOT_GRIX_FILE)},
    {"size_mismatch", static_cast<int>(STATUS_SIZE_MISMATCH)},
    {"needs_width", static_cast<int>(STATUS_NEEDS_WIDTH)},
    {"not_one_sheet", static_cast<int>(STATUS_NOT_ONE_SHEET)},
};

}  // namespace

std::optional<int> exit_code_named(const std::string& name) {
    for (const StatusName& row : kNames) {
        // Compares characters, not pointers, since name is a std::string; case and length must
        // match exactly.
        if (name == row.name) return row.exit_code;
    }
    // An empty optional keeps a misspelt name from passing for a real exit code.
    return std::nullopt;
}

std::string status_name_of(int exit_code) {
    for (const StatusName& row : kNames) {
        if (exit_code == row.exit_code) return row.name;
    }
    // No row has an empty name, so this result cannot be mistaken for a status.
    return "";
}
