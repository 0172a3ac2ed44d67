/*
 * Writes the page's constants as one JSON object, taking each number from the shared tables at the
 * time of the call. The braces are appended by hand, so each nested object has to be closed in
 * step.
 */
#include "web/page_facts.h"

#include "common/grey_levels.h"
#include "common/status.h"
#include "view/view_status.h"

void write_page_facts_json(JsonText* json) {
    json->append("{");
    json_key(json, "status");
    json->append("{");
    json_key(json, "needs_width");
    json_int(json, exit_status(Status::needs_width));
    json_key(json, "no_memory");
    json_int(json, exit_status(Status::no_memory));
    json->append("}");
    json_key(json, "levels");
    json->append("{");
    json_key(json, "grey");
    json->append("[");
    for (const std::uint8_t value : GREY_LEVEL_VALUE) {
        json_item(json);
        json_int(json, value);
    }
    json->append("]");
    json_key(json, "transparent");
    json_int(json, LEVEL_TRANSPARENT);
    // Closes "levels" and then the outer object.
    json->append("}}");
}
