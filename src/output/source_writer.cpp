#include "output/source_writer.h"

// Placeholder until the writer lands.
Status write_source_file(const char*, const unsigned char*, std::int32_t, const ConvertOptions&) {
    return STATUS_CANNOT_CREATE;
}
