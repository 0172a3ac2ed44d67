// The statuses every stage returns and both programs end with: the numbers
// are the exit statuses, so a value never changes once given. Includes
// nothing of ours, so any stage may include it.
#pragma once

#include <cstdint>
#include <iosfwd>

enum class Status : std::int32_t {
    ok = 0,
    no_input = 1,
    bad_option = 2,
    // 3 is not assigned.
    too_many_names = 4,
    wildcard_with_output = 5,
    no_match = 6,
    bad_width_1bit = 7,
    bad_width_2bit = 8,
    not_icon_size = 9,
    bad_depth = 10,
    no_memory = 11,
    cannot_read = 12,
    cannot_create = 13,
    cannot_write = 14,
    too_large = 15,
    // grix-view's own.
    not_grix_file = 16,  // the input is none of the files grix writes
    size_mismatch = 17,  // the file's size does not fit its header, or the width given
    needs_width = 18,    // a sprite needs its width: a positive multiple of 8
    not_one_sheet = 19,  // the files, or a sheet's C text's frames, make no one sheet
};

// The process's exit status for a run that ended so.
constexpr int exit_status(Status status) { return static_cast<int>(status); }

// The status an exit status stands for; tests compare a child's end with it.
constexpr Status status_of_exit(int code) { return static_cast<Status>(code); }

// The enumerator's name ("cannot_create"), or null for a value outside it;
// the golden cases name their statuses so.
const char* status_name(Status status);
// False, and *status untouched, for a name that is none of them.
bool status_named(const char* name, Status* status);
// The number and the name, for the messages of a failed test.
std::ostream& operator<<(std::ostream& out, Status status);

inline constexpr Status STATUS_OK = Status::ok;
inline constexpr Status STATUS_NO_INPUT = Status::no_input;
inline constexpr Status STATUS_BAD_OPTION = Status::bad_option;
inline constexpr Status STATUS_TOO_MANY_NAMES = Status::too_many_names;
inline constexpr Status STATUS_WILDCARD_WITH_OUTPUT = Status::wildcard_with_output;
inline constexpr Status STATUS_NO_MATCH = Status::no_match;
inline constexpr Status STATUS_BAD_WIDTH_1BIT = Status::bad_width_1bit;
inline constexpr Status STATUS_BAD_WIDTH_2BIT = Status::bad_width_2bit;
inline constexpr Status STATUS_NOT_ICON_SIZE = Status::not_icon_size;
inline constexpr Status STATUS_BAD_DEPTH = Status::bad_depth;
inline constexpr Status STATUS_NO_MEMORY = Status::no_memory;
inline constexpr Status STATUS_CANNOT_READ = Status::cannot_read;
inline constexpr Status STATUS_CANNOT_CREATE = Status::cannot_create;
inline constexpr Status STATUS_CANNOT_WRITE = Status::cannot_write;
inline constexpr Status STATUS_TOO_LARGE = Status::too_large;
inline constexpr Status STATUS_NOT_GRIX_FILE = Status::not_grix_file;
inline constexpr Status STATUS_SIZE_MISMATCH = Status::size_mismatch;
inline constexpr Status STATUS_NEEDS_WIDTH = Status::needs_width;
inline constexpr Status STATUS_NOT_ONE_SHEET = Status::not_one_sheet;
