// The bytes of an input file as a reader sees them: its size, and bytes
// asked for by offset. The readers never hold more of a file than they ask
// for, so that a large file need not lie whole in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/diagnosis.h"
#include "common/status.h"
#include "platform/platform.h"

struct PictureSource {
    std::uint64_t size = 0;
    // The whole file, when it lies in memory; null when it is read from file.
    const unsigned char* memory = nullptr;
    FileHandle file{0};
    const FileSystem* files = nullptr;  // that the file is read through
};

inline PictureSource memory_source(std::span<const unsigned char> bytes) {
    return PictureSource{bytes.size(), bytes.data(), FileHandle{0}, nullptr};
}

// A file open for reading among the files, of size bytes, read in pieces as
// they are asked for.
inline PictureSource file_source(const FileSystem& files, FileHandle file, std::uint64_t size) {
    return PictureSource{size, nullptr, file, &files};
}

// Whether the file holds the count bytes at offset.
inline bool source_holds(const PictureSource& source, std::uint64_t offset, std::uint64_t count) {
    return offset <= source.size && source.size - offset >= count;
}

// The count bytes at offset: a pointer into the file's memory, or into
// scratch (of at least count bytes) when they had to be read. Null, with
// STATUS_CANNOT_READ in *status and the reason in *diagnosis, when the file
// does not hold them all or cannot be read (it shrank, or the system
// failed).
const unsigned char* source_bytes(const PictureSource& source, std::uint64_t offset, std::size_t count,
                                  unsigned char* scratch, Status* status, Diagnosis* diagnosis);
