// A picture read from standard input and an output written to standard
// output, for the name "-" (common/convert_options.h): as files in binary
// mode, so that the data passes a pipe unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "common/whole_file.h"

// A stream's bytes as they come: read gives the count delivered into bytes
// (at most count), 0 at the stream's end, -1 when it fails.
struct ByteStream {
    void* context;
    std::int64_t (*read)(void* context, unsigned char* bytes, std::size_t count);
};

// Asked after each piece with every byte read so far, while the stream goes
// on: Status::ok reads on; any other status ends the read at once with it,
// its reason in *diagnosis. So the first bytes of a stream decide, before the
// rest of it is read.
struct StreamCheck {
    void* context;
    Status (*check)(void* context, std::span<const unsigned char> bytes, Diagnosis* diagnosis);
};

// Reads the stream to its end into *out, whose first *length bytes then
// hold it (the buffer may be larger): in requests from
// LIMITS.standard_input_first_bytes, doubled up to bound, so that a small
// stream takes little and no stream takes more than bound. A stream that
// goes on past bound is too_large (Fact::standard_input_too_large); a failed
// read is cannot_read, memory that cannot be had no_memory, and check, when
// given, may end it sooner. *out is empty on failure.
Status read_bounded_stream(const ByteStream& stream, std::uint64_t bound, const StreamCheck* check, Buffer* out,
                           std::size_t* length, Diagnosis* diagnosis = nullptr);

// The same for standard input, up to LIMITS.whole_read_bytes, the most of a
// file that is read whole: 12 at once when it is a terminal (no one types a
// picture).
Status read_standard_input(Buffer* out, std::size_t* length, Diagnosis* diagnosis = nullptr,
                           const StreamCheck* check = nullptr);

// Hands what content produces to standard output: 0, or 14 when a piece
// cannot be written (the reader of a pipe has gone, a full disk behind a
// redirection), with the reason in *diagnosis when given.
Status write_standard_output(FileContent content, void* context, Diagnosis* diagnosis = nullptr);
