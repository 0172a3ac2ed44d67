// How the batch tells the front end what happened to each file, so that
// the words stay in the front end: a plain record of what to call.
#pragma once

#include "common/diagnosis.h"
#include "common/status.h"

struct BatchReport {
    void* context;
    // A failure (status 6 to 15), a warning or a note (status 0) of the file
    // at path: the input path, the output path for 13 and 14 (but the
    // input's for an output refused before it is written), the name part of
    // the pattern for a failed search (status 6; the folder is a name of the
    // diagnosis), the pattern that would match for its hint, the file that
    // stopped the batch for Fact::batch_stopped.
    void (*note)(void* context, const char* path, Status status, const Diagnosis& diagnosis);
};
