#include "common/standard_streams.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "common/limits.h"
#include "platform/platform.h"

namespace {

bool write_to_output(void* context, const char* bytes, std::size_t count) {
    return count == 0 || file_write_all(*static_cast<const FileHandle*>(context), bytes, count);
}

}  // namespace

Status read_standard_input(Buffer* out, std::size_t* length, Diagnosis* diagnosis) {
    out->reset();
    *length = 0;
    if (standard_input_is_terminal()) {
        diagnose(diagnosis, Fact::input_is_terminal);
        return STATUS_CANNOT_READ;
    }
    const FileHandle input = standard_input_file();
    Buffer bytes;
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            const std::size_t wanted = bytes.size() == 0 ? LIMITS.standard_input_first_bytes : bytes.size() * 2;
            Buffer larger;
            if (wanted < bytes.size() || buffer_obtain(wanted, &larger) != STATUS_OK) {
                const std::uint64_t asked = wanted < bytes.size() ? UINT64_MAX : wanted;
                diagnose(diagnosis, Fact::no_memory,
                         asked > std::uint64_t{INT64_MAX} ? INT64_MAX : static_cast<std::int64_t>(asked));
                return STATUS_NO_MEMORY;
            }
            if (used > 0) std::memcpy(larger.bytes(), bytes.bytes(), used);
            bytes = std::move(larger);
        }
        const std::int64_t delivered = file_read(input, bytes.bytes() + used, bytes.size() - used);
        if (delivered < 0) {
            diagnose_file_error(diagnosis, Fact::read_failed);
            return STATUS_CANNOT_READ;
        }
        if (delivered == 0) break;
        used += static_cast<std::size_t>(delivered);
    }
    *out = std::move(bytes);
    *length = used;
    return STATUS_OK;
}

Status write_standard_output(FileContent content, void* context, Diagnosis* diagnosis) {
    FileHandle output = standard_output_file();
    if (!content(context, ByteSink{&output, write_to_output})) {
        diagnose_file_error(diagnosis, Fact::write_failed);
        return STATUS_CANNOT_WRITE;
    }
    return STATUS_OK;
}
