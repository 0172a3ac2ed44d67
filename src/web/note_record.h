// A note of the batch (a failure or a warning of a file) as a record for
// the page, beside the line grix prints for it: the typed facts, and the
// pixels they point at, in the picture's own places, for the page to mark.
#pragma once

#include "common/diagnosis.h"
#include "common/status.h"
#include "web/json_text.h"

// {"path":.., "status":n, "fact":n, "values":[8 numbers], "text":"..",
//  "colours":[{"rgb":n,"x":n,"y":n}, ...], "cell":{"index":n,"x":n,"y":n}|null,
//  "places":[{"x":n,"y":n,"rgb":n|null}, ...]}
// "places" are the pixels the fact names, counted from the picture's top
// left corner (a cell's own places moved by the cell's): each colour's
// first pixel, and the first pixel a warning of pixels without a level
// gives. The text is the fact's short text, ASCII.
void write_note_json(JsonText* json, const char* path, Status status, const Diagnosis& diagnosis);
