#include "view/not_grix_output.h"

#include <cstdint>

#include "view/view_status.h"

namespace {

// Four bytes tell most formats and stay readable on the line, as grix shows them.
constexpr std::size_t kShownBytes = 4;

}  // namespace

Status refuse_not_grix_output(const unsigned char* bytes, std::size_t count, Diagnosis* diagnosis) {
    if (count == 0) {
        diagnose(diagnosis, Fact::empty_file);
        return STATUS_NOT_GRIX_FILE;
    }
    const std::size_t shown = count < kShownBytes ? count : kShownBytes;
    std::int64_t first = 0;
    for (std::size_t i = 0; i < shown; ++i) first = (first << 8) | bytes[i];
    diagnose(diagnosis, Fact::not_grix_output, static_cast<std::int64_t>(shown), first);
    return STATUS_NOT_GRIX_FILE;
}
