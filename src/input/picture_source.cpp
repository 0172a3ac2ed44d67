#include "input/picture_source.h"

#include <cstring>

const unsigned char* source_bytes(const PictureSource& source, std::uint64_t offset, std::size_t count,
                                  unsigned char* scratch, Status* status, Diagnosis* diagnosis) {
    if (!source_holds(source, offset, count)) {
        diagnose(diagnosis, Fact::read_short, static_cast<std::int64_t>(offset + count),
                 static_cast<std::int64_t>(source.size));
        *status = STATUS_CANNOT_READ;
        return nullptr;
    }
    *status = STATUS_OK;
    if (source.memory != nullptr) return source.memory + offset;
    (void)scratch;
    diagnose(diagnosis, Fact::read_failed);
    *status = STATUS_CANNOT_READ;
    return nullptr;
}
