// --output-dir: the folder every output of a run goes into, under its own
// name, and the making of it and of the folders above it that are missing.
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "platform/file_system.h"

// The folder the outputs go into: DIR, and inside it the folders of an
// output name given as well ("--output-dir=build/gfx sub/hero" gives
// build/gfx/sub/). It ends in a separator; DIR's own kind (a "\" where it
// has one, "/" otherwise) joins the parts. False without --output-dir, or
// when it does not fit.
bool output_folder_path(const ConvertOptions& options, char folder[NAME_FIELD]);

// The path of the output fname + ext in that folder; false when it does not
// fit.
bool path_in_output_folder(const ConvertOptions& options, const char* fname, const char* ext,
                           char path[NAME_FIELD]);

// Makes the folder among the files and every missing folder above it, as
// mkdir -p does. 0, or 13 with the reason in *diagnosis (a file in the way
// is output_dir_not_folder, a folder that cannot be made
// folder_create_failed) and the name at fault in failed.
Status make_output_folder(const FileSystem& files, const char* folder, Diagnosis* diagnosis, char failed[NAME_FIELD]);

// The run's output folder made ready: 0 at once without --output-dir or
// for the output "-"; otherwise as make_output_folder, and 13 with
// Fact::output_path_too_long when the folder's path does not fit.
Status make_run_output_folder(const FileSystem& files, const ConvertOptions& options, Diagnosis* diagnosis,
                              char failed[NAME_FIELD]);
