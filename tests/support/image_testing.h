// Running file bytes through the in-memory conversion, for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/status.h"

using Bytes = std::vector<std::uint8_t>;

// "1B 39 F7" as bytes.
Bytes hex(const char* text);

ConvertOptions options_for(unsigned mode, unsigned order = 0);

// A buffer holding a copy of the bytes.
Buffer buffer_holding(const Bytes& bytes);

struct Converted {
    Status status;
    Bytes bytes;         // the output file; empty on failure
    bool file_released;  // the file buffer was left empty, taken over by convert_image
};

// convert_image on a copy of the bytes.
Converted convert_bytes(const Bytes& file, unsigned mode, unsigned order = 0);

struct Diagnosis;
struct ConvertReport;

// The same with any options, and the facts of a failure or the report.
Converted convert_with(const Bytes& file, const ConvertOptions& options, Diagnosis* diagnosis = nullptr,
                       ConvertReport* report = nullptr);
