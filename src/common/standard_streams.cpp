/*
 * Moves whole pictures through standard input and output by way of small callbacks.
 * read_standard_input wraps the input handle as a ByteStream for read_bounded_stream, which grows
 * a buffer as bytes arrive; write_standard_output gives the content producer a sink that writes to
 * the output handle. The handles are locals passed by address as the callbacks' context, so they
 * serve only during the call.
 */
#include "common/standard_streams.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "common/limits.h"
#include "platform/platform.h"

namespace {

// An empty piece counts as written without a call to the platform.
bool write_to_output(void* context, const char* bytes, std::size_t count) {
    return count == 0 || file_write_all(*static_cast<const FileHandle*>(context), bytes, count);
}

// A piece as the pipe gives it, so that the first bytes are judged before
// the writer sends more (or never does).
std::int64_t read_standard(void* context, unsigned char* bytes, std::size_t count) {
    return file_read_some(*static_cast<const FileHandle*>(context), bytes, count);
}

}  // namespace

Status read_bounded_stream(const ByteStream& stream, std::uint64_t bound, const StreamCheck* check, Buffer* out,
                           std::size_t* length, Diagnosis* diagnosis) {
    out->reset();
    *length = 0;
    // The bound has 64 bits but a buffer is sized by size_t, so it is cut to what size_t can hold.
    const std::size_t most = bound > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(bound);
    Buffer bytes;
    std::size_t used = 0;
    for (;;) {
        // With a bound of 0 this holds on the first round, before there is a buffer.
        if (used == bytes.size() && used == most) {
            // Full at the bound: one byte more tells a stream that ends here
            // from one that would go on (/dev/zero, a writer that never stops).
            unsigned char more = 0;
            const std::int64_t delivered = stream.read(stream.context, &more, 1);
            if (delivered < 0) {
                diagnose_file_error(diagnosis, Fact::read_failed);
                return STATUS_CANNOT_READ;
            }
            if (delivered == 0) break;
            // The diagnosis takes a signed number, so a larger bound is reported as INT64_MAX.
            diagnose(diagnosis, Fact::standard_input_too_large,
                     bound > std::uint64_t{INT64_MAX} ? INT64_MAX : static_cast<std::int64_t>(bound));
            return STATUS_TOO_LARGE;
        }
        if (used == bytes.size()) {
            const std::size_t first = LIMITS.standard_input_first_bytes;
            // The size is compared with half the bound before doubling, so the product cannot
            // overflow. With a first size of 32 and a bound of 100 the sizes would run 32, 64,
            // 100.
            std::size_t wanted = bytes.size() == 0 ? first : bytes.size() > most / 2 ? most : bytes.size() * 2;
            if (wanted > most) wanted = most;
            Buffer larger;
            if (buffer_obtain(wanted, &larger) != STATUS_OK) {
                diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(wanted));
                return STATUS_NO_MEMORY;
            }
            // memcpy needs valid pointers even for no bytes, so the first round skips it.
            if (used > 0) std::memcpy(larger.bytes(), bytes.bytes(), used);
            bytes = std::move(larger);
        }
        // There must be room here: a request for 0 bytes could answer 0 and pass for the end of
        // the stream. Growing above sees to that as long as standard_input_first_bytes is not 0.
        const std::int64_t delivered = stream.read(stream.context, bytes.bytes() + used, bytes.size() - used);
        if (delivered < 0) {
            diagnose_file_error(diagnosis, Fact::read_failed);
            return STATUS_CANNOT_READ;
        }
        // The end is a success even when nothing came: STATUS_OK with a length of 0.
        if (delivered == 0) break;
        used += static_cast<std::size_t>(delivered);
        // Not asked at the end of the stream, so an empty stream never reaches check and its
        // caller must handle length 0.
        if (check != nullptr) {
            const Status status = check->check(check->context, std::span<const unsigned char>(bytes.bytes(), used),
                                               diagnosis);
            if (status != STATUS_OK) return status;
        }
    }
    *out = std::move(bytes);
    *length = used;
    return STATUS_OK;
}

Status read_standard_input(Buffer* out, std::size_t* length, Diagnosis* diagnosis, const StreamCheck* check) {
    out->reset();
    *length = 0;
    if (standard_input_is_terminal()) {
        diagnose(diagnosis, Fact::input_is_terminal);
        return STATUS_CANNOT_READ;
    }
    FileHandle input = standard_input_file();
    return read_bounded_stream(ByteStream{&input, read_standard}, LIMITS.whole_read_bytes, check, out, length,
                               diagnosis);
}

Status write_standard_output(FileContent content, void* context, Diagnosis* diagnosis) {
    FileHandle output = standard_output_file();
    // A false from content is reported as a failed write, whatever made it stop.
    if (!content(context, ByteSink{&output, write_to_output})) {
        diagnose_file_error(diagnosis, Fact::write_failed);
        return STATUS_CANNOT_WRITE;
    }
    return STATUS_OK;
}
