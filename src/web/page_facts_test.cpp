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
    std::string greys;
    for (const std::uint8_t value : GREY_LEVEL_VALUE) greys += (greys.empty() ? "" : ",") + std::to_string(value);
    EXPECT_EQ(std::string(json.text(), json.size()),
              "{\"status\":{\"needs_width\":" + std::to_string(STATUS_NEEDS_WIDTH) +
                  ",\"no_memory\":" + std::to_string(STATUS_NO_MEMORY) + "},\"levels\":{\"grey\":[" + greys +
                  "],\"transparent\":" + std::to_string(LEVEL_TRANSPARENT) + "}}");
}

}  // namespace
