#include "output/binary_writer.h"

// Placeholder until the writer lands.
Status write_binary_file(const char*, const unsigned char*, std::int32_t) { return STATUS_CANNOT_CREATE; }
