// A file read or written in one piece, for both programs.
#pragma once

#include <cstddef>
#include <span>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "platform/file_system.h"

// The whole of a regular file, every byte of it, in *out (whatever it held
// is released). 12 when it cannot be opened, its length cannot be taken or
// it cannot be read in full; 11 when the buffer cannot be obtained. On
// failure *out is empty and *diagnosis, when given, holds the reason.
Status read_whole_file(const char* path, Buffer* out, Diagnosis* diagnosis = nullptr);

// Stores what content produces as the file at path among the files:
// Status::ok, cannot_create when it cannot be created, cannot_write when a
// write, the close or the rename fails, with the system's reason in *diagnosis when given. The bytes go to
// a temporary beside the target that replaces it only when complete
// (platform/files.h says how), so a failure leaves an existing file as it
// was. Every file either program writes is written here.
Status write_file(const char* path, FileContent content, void* context, Diagnosis* diagnosis = nullptr,
                  const FileSystem& files = platform_file_system());

// The same for bytes held whole.
Status write_whole_file(const char* path, std::span<const unsigned char> bytes, Diagnosis* diagnosis = nullptr,
                        const FileSystem& files = platform_file_system());

// The reason of the last function of the files that failed, as the fact
// given (open_failed, create_failed and so on); a folder read as a file is
// input_is_folder.
void diagnose_file_error(Diagnosis* diagnosis, Fact fact, const FileSystem& files = platform_file_system());
