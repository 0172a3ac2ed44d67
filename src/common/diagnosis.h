// The facts behind a file's failure, for the line on standard error that
// names the file: what was found and what the mode needs. Stages fill it
// beside the status they return; only the front end turns it into words.
#pragma once

#include <cstdint>

enum class Fact : std::uint8_t {
    none,  // nothing more to say than the status
    // Each reader and stage adds the facts it can find out below.
};

struct Diagnosis {
    Fact fact = Fact::none;
    // The numbers of the fact (sizes, offsets, counts), in the order its
    // text uses them.
    std::int64_t values[4] = {};
    // A short text of the fact where numbers do not say it (a reader's or
    // the system's reason), zero-terminated ASCII.
    char text[96] = {};
};
