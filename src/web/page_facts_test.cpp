#include "web/page_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/grey_levels.h"
#include "common/status.h"
#include "view/view_status.h"

namespace {

// The whole text, so that a member lost or a comma out of place shows; the
// numbers come from the tables, which the page must follow whatever they
// hold.
TEST(PageFactsJson, HoldsTheStatusesAndTheGreysOfTheTables) {
    JsonText json;
    write_page_facts_json(&json);
    ASSERT_FALSE(json.failed());
    // Appended piece by piece: GCC 12 takes "literal" + std::string at -O3
    // for an overlapping copy (a false -Wrestrict).
    std::string greys;
    for (const std::uint8_t value : GREY_LEVEL_VALUE) greys.append(greys.empty() ? "" : ",").append(std::to_string(value));
    std::string expected("{\"status\":{\"needs_width\":");
    expected.append(std::to_string(exit_status(Status::needs_width)))
        .append(",\"no_memory\":")
        .append(std::to_string(exit_status(Status::no_memory)))
        .append("},\"levels\":{\"grey\":[")
        .append(greys)
        .append("],\"transparent\":")
        .append(std::to_string(LEVEL_TRANSPARENT))
        .append("}}");
    EXPECT_EQ(std::string(json.text(), json.size()), expected);
}

}  // namespace
