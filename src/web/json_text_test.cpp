/*
 * Pins the exact bytes the JSON writers produce: where commas fall, which bytes each kind of
 * string escapes, what an untouched text holds, and that growth and a move keep the content. Each
 * test fills a fresh JsonText and compares the whole text, so one misplaced byte fails it.
 */
#include "web/json_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(JsonText, SeparatesMembersAndItemsWithCommasOnlyBetweenThem) {
    JsonText json;
    json.append("{");
    json_key(&json, "a");
    json_int(&json, -5);
    json_key(&json, "b");
    json.append("[");
    // The first item follows "[" and gets no comma, the next two follow "}" and do.
    for (int i = 0; i < 3; ++i) {
        json_item(&json);
        json.append("{");
        json_key(&json, "n");
        json_int(&json, i);
        json.append("}");
    }
    json.append("]");
    json_key(&json, "c");
    json_null(&json);
    json_key(&json, "d");
    json_bool(&json, true);
    json.append("}");
    EXPECT_STREQ(json.text(), R"({"a":-5,"b":[{"n":0},{"n":1},{"n":2}],"c":null,"d":true})");
}

TEST(JsonText, Utf8StringsKeepTheirBytesAndEscapeWhatJsonCannotHold) {
    JsonText json;
    json_utf8(&json, std::string("my \"icon\" \xC3\xBC\\\n\t\x01\x7F.png"));
    EXPECT_STREQ(json.text(), "\"my \\\"icon\\\" \xC3\xBC\\\\\\n\\t\\u0001\\u007f.png\"");
}

// パレット: Shift_JIS bytes, one code unit a byte, as the page reads them back.
TEST(JsonText, ByteStringsGiveEveryHighByteAsOneCodeUnit) {
    JsonText json;
    // The literal is split before b because b is a hex digit and would be read as part of the \x83
    // escape; p and g are not, so they need no split.
    json_bytes(&json, "\x83p\x83\x8C\x83" "b\x83g\\");
    EXPECT_STREQ(json.text(), "\"\\u0083p\\u0083\\u008c\\u0083b\\u0083g\\\\\"");
}

TEST(JsonText, AnEmptyTextIsAnEmptyString) {
    JsonText json;
    EXPECT_STREQ(json.text(), "");
    EXPECT_EQ(json.size(), 0u);
    json_utf8_or_null(&json, nullptr);
    EXPECT_STREQ(json.text(), "null");
}

TEST(JsonText, GrowsPastItsFirstBufferWhole) {
    JsonText json;
    json.append("[");
    std::string expected = "[";
    // The text comes to 23891 bytes: 18890 digits, 4999 commas and the two brackets.
    for (int i = 0; i < 5000; ++i) {
        json_item(&json);
        json_int(&json, i);
        // Appended piece by piece: GCC 12's -Wrestrict misreads
        // `"," + std::to_string(i)` inlined at -O2 (a false alarm).
        if (i > 0) expected += ',';
        expected += std::to_string(i);
    }
    json.append("]");
    expected += "]";
    EXPECT_FALSE(json.failed());
    EXPECT_EQ(std::string(json.text(), json.size()), expected);
    JsonText moved = std::move(json);
    EXPECT_EQ(std::string(moved.text()), expected);
    EXPECT_STREQ(json.text(), "");
}
