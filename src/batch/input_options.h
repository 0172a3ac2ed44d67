// Where a run's options may differ from one input to the next (a settings
// file's lines): the batch asks for each input's options once it knows the
// inputs, before it reads any picture.
#pragma once

#include "common/convert_options.h"
#include "common/status.h"

struct InputOptions {
    void* context;
    // The options of the input at path ("-" for standard input): Status::ok,
    // or the status that ends the run, its line already written.
    Status (*of)(void* context, const char* input_path, ConvertOptions* options);
};
