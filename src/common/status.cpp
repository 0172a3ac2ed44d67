/*
 * Translates between statuses and their names through one table, searched from the top in either
 * direction. The stream operator builds on status_name to print a status in readable form.
 */
#include "common/status.h"

#include <cstring>
#include <ostream>

namespace {

struct StatusName {
    Status status;
    const char* name;
};

// A new status needs a row here; without one it has no name, cannot be looked up and prints as a
// bare number.
constexpr StatusName kNames[] = {
    {Status::ok, "ok"},
    {Status::no_input, "no_input"},
    {Status::bad_option, "bad_option"},
    {Status::too_many_names, "too_many_names"},
    {Status::wildcard_with_output, "wildcard_with_output"},
    {Status::no_match, "no_match"},
    {Status::bad_width_1bit, "bad_width_1bit"},
    {Status::bad_width_2bit, "bad_width_2bit"},
    {Status::not_icon_size, "not_icon_size"},
    {Status::bad_depth, "bad_depth"},
    {Status::no_memory, "no_memory"},
    {Status::cannot_read, "cannot_read"},
    {Status::cannot_create, "cannot_create"},
    {Status::cannot_write, "cannot_write"},
    {Status::too_large, "too_large"},
    {Status::not_grix_file, "not_grix_file"},
    {Status::size_mismatch, "size_mismatch"},
    {Status::needs_width, "needs_width"},
    {Status::not_one_sheet, "not_one_sheet"},
};

}  // namespace

const char* status_name(Status status) {
    for (const StatusName& entry : kNames) {
        if (entry.status == status) return entry.name;
    }
    return nullptr;
}

// The match is exact, case included, and name must not be null.
bool status_named(const char* name, Status* status) {
    for (const StatusName& entry : kNames) {
        if (std::strcmp(entry.name, name) == 0) {
            *status = entry.status;
            return true;
        }
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, Status status) {
    const char* name = status_name(status);
    // Printed as an int, since streaming the status itself would call this operator again. The
    // whole reads "13 (cannot_create)".
    out << exit_status(status);
    if (name != nullptr) out << " (" << name << ")";
    return out;
}
