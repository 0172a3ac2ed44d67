// grix-view's -o writes over none of the files it reads: a picture written
// in place of a .pgd or of a frame of the sheet being shown would destroy
// what the user asked only to see.
#pragma once

#include "common/diagnosis.h"
#include "common/status.h"
#include "platform/file_system.h"
#include "view/file_list.h"

// Status::ok when output is none of the inputs; cannot_create with
// Fact::output_is_view_input, *input the input it is, when it is one by
// name (by the system's rule of names) or by identity (a link to an input,
// a second hard link of it).
Status check_output_not_input(const char* output, const FileList& inputs, const char** input,
                              Diagnosis* diagnosis = nullptr, const FileSystem& files = platform_file_system());

// The same for standard input redirected from a file (`-o p.bmp - < p.bmp`):
// cannot_create with Fact::output_is_view_input, its input "-", when output
// is that file.
Status check_output_not_standard_input(const char* output, Diagnosis* diagnosis = nullptr,
                                       const FileSystem& files = platform_file_system());
