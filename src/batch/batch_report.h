// How the batch tells the front end what happened to each file, so that
// the words stay in the front end: a plain record of what to call.
#pragma once

#include "common/diagnosis.h"
#include "common/status.h"

struct BatchReport {
    void* context;
    // A failure (a file's: no_match to too_large), a warning or a note
    // (Status::ok) of the file at path: the input path, the output path for
    // cannot_create and cannot_write (but the input's for an output refused
    // before it is written), the name part of the pattern for a failed search
    // (no_match; the folder is a name of the diagnosis), the pattern that
    // would match for its hint, the file that stopped the batch for
    // Fact::batch_stopped.
    void (*note)(void* context, const char* path, Status status, const Diagnosis& diagnosis);
};
