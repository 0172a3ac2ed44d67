/*
 * Fills diagnoses by hand, writes each as a record and compares the JSON text. The first test
 * compares a whole record, which pins the order of the members and the escaping; the others look
 * at the colours, the cell and the places alone. A text that ran out of memory comes back empty
 * and so fails these comparisons.
 */
#include "web/note_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string record_of(const char* path, Status status, const Diagnosis& diagnosis) {
    JsonText json;
    write_note_json(&json, path, status, diagnosis);
    return std::string(json.text(), json.size());
}

// Runs to the end of the record, so the expected texts close with the record's own brace. A record
// without places makes substr throw.
std::string places_of(const std::string& record) { return record.substr(record.find("\"places\":")); }

}  // namespace

TEST(NoteRecord, GivesTheFactsValuesTextAndCellAsTheyAre) {
    Diagnosis diagnosis;
    diagnose(&diagnosis, Fact::width_not_multiple, 12, 8, 0, 5);
    diagnosis_set_text(&diagnosis, "say \"no\"");
    const std::string record = record_of("wide 12's.png", Status::bad_width_2bit, diagnosis);
    // The fact's number comes from the enum, so renumbering the facts does not break this, while
    // the status is the literal 8. The four values not given come out as 0.
    EXPECT_EQ(record, "{\"path\":\"wide 12's.png\",\"status\":8,\"fact\":" +
                          std::to_string(static_cast<int>(Fact::width_not_multiple)) +
                          ",\"values\":[12,8,0,5,0,0,0,0],\"text\":\"say \\\"no\\\"\",\"colours\":[],\"cell\":null,"
                          "\"places\":[]}");
}

// Too many colours: each colour is marked at its first pixel.
TEST(NoteRecord, PlacesEachColourAtItsPixel) {
    Diagnosis diagnosis;
    diagnose(&diagnosis, Fact::colours_too_many, 5);
    diagnosis_add_colour(&diagnosis, 0xFF0000, 0, 0);
    diagnosis_add_colour(&diagnosis, 0x00FF00, 7, 3);
    const std::string record = record_of("photo.png", Status::bad_depth, diagnosis);
    EXPECT_NE(record.find("\"colours\":[{\"rgb\":16711680,\"x\":0,\"y\":0},{\"rgb\":65280,\"x\":7,\"y\":3}]"),
              std::string::npos)
        << record;
    // Without a cell the places repeat the colours' pixels; 0xFF0000 is 16711680 in decimal and
    // 0x00FF00 is 65280.
    EXPECT_EQ(places_of(record),
              "\"places\":[{\"x\":0,\"y\":0,\"rgb\":16711680},{\"x\":7,\"y\":3,\"rgb\":65280}]}");
}

// The first pixel of index 4 or more, of the picture or of a cell, whose
// places count from the cell's corner.
TEST(NoteRecord, PlacesTheFirstPixelWithoutALevelOnThePicture) {
    for (const Fact fact :
         {Fact::high_indices, Fact::high_indices_1bit, Fact::high_indices_1bit_reversed, Fact::transparent_pixels,
          Fact::transparent_pixels_1bit}) {
        Diagnosis diagnosis;
        // The second and third values are the pixel, x 5 and y 6; the 3 and the 2 must not turn up
        // among the places.
        diagnose(&diagnosis, fact, 3, 5, 6, 2);
        EXPECT_EQ(places_of(record_of("a.bmp", Status::ok, diagnosis)), "\"places\":[{\"x\":5,\"y\":6,\"rgb\":null}]}");
        // The same values now count from the cell's corner: 48 + 5 is 53 and 16 + 6 is 22.
        diagnosis_set_cell(&diagnosis, 3, 48, 16);
        const std::string record = record_of("a.bmp", Status::ok, diagnosis);
        EXPECT_NE(record.find("\"cell\":{\"index\":3,\"x\":48,\"y\":16}"), std::string::npos) << record;
        EXPECT_EQ(places_of(record), "\"places\":[{\"x\":53,\"y\":22,\"rgb\":null}]}");
    }
}
