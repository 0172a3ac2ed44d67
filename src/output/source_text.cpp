#include "output/source_text.h"

// Placeholder until the formatter lands.
bool format_source_text(const char*, const char*, const unsigned char*, std::int32_t, std::uint8_t,
                        TextSink, void*) {
    return false;
}
