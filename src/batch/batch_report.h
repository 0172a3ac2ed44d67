// How the batch tells the front end what happened to each file, so that
// the words stay in the front end: a plain record of what to call.
#pragma once

#include "common/diagnosis.h"
#include "common/status.h"

struct BatchReport {
    void* context;
    // A failure (status 6 to 15) or a warning (status 0) of the file at
    // path: the input path, the output path for 13 and 14 (but the input's
    // for an output refused before it is written), the pattern for
    // a failed search (status 6), the file that stopped the batch for
    // Fact::batch_stopped.
    void (*note)(void* context, const char* path, Status status, const Diagnosis& diagnosis);
};
