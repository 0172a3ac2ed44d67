// The facts of grix and grix-view that the page's own script acts on, so
// that it holds no copy of them: the statuses it answers in its own way,
// and the greys each level shows as.
#pragma once

#include "web/json_text.h"

// {"status":{"needs_width":n,"no_memory":n},
//  "levels":{"grey":[v, ...],"transparent":n}}
// "needs_width" is grix-view's status for a sprite read without its width
// (the page offers the field to give it); "no_memory" the status of memory
// that cannot be had. "grey" holds the sRGB value (R = G = B) of each level,
// white first; "transparent" is the level of a pixel left clear, past the
// greys.
void write_page_facts_json(JsonText* json);
