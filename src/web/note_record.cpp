/*
 * Writes one diagnosis as one JSON object, its members in a fixed order, straight into the
 * caller's JsonText. Status, fact, values, text and colours go out as stored. The places at the
 * end are worked out from them: first the colours' pixels, then the pixel that some facts keep
 * among their values, both moved by the cell's corner. Running out of memory is not tested here,
 * since the JsonText keeps that state for the caller to ask.
 */
#include "web/note_record.h"

#include <cstring>

namespace {

// The facts whose values hold the place of a pixel, and which values those
// are (common/diagnosis.h says so of each). A colour's place needs no row:
// every colour of a fact comes with its pixel.
struct PixelValues {
    Fact fact;
    // An index into the diagnosis's values, as y is, not a coordinate.
    int x;
    int y;
};

// With the values 3, 5, 6, 2 the row's 1 and 2 pick x 5 and y 6.
constexpr PixelValues kPixelValues[] = {
    {Fact::high_indices, 1, 2},
    {Fact::high_indices_1bit, 1, 2},
    {Fact::high_indices_1bit_reversed, 1, 2},
    {Fact::transparent_pixels, 1, 2},
    {Fact::transparent_pixels_1bit, 1, 2},
};

void write_place(JsonText* json, std::int64_t x, std::int64_t y, const std::uint32_t* rgb) {
    json_item(json);
    json->append("{");
    json_key(json, "x");
    json_int(json, x);
    json_key(json, "y");
    json_int(json, y);
    json_key(json, "rgb");
    if (rgb == nullptr) {
        json_null(json);
    } else {
        json_int(json, *rgb);
    }
    json->append("}");
}

}  // namespace

void write_note_json(JsonText* json, const char* path, Status status, const Diagnosis& diagnosis) {
    json->append("{");
    json_key(json, "path");
    json_utf8_or_null(json, path);
    json_key(json, "status");
    json_int(json, exit_status(status));
    json_key(json, "fact");
    json_int(json, static_cast<std::int64_t>(diagnosis.fact));
    json_key(json, "values");
    json->append("[");
    for (const std::int64_t value : diagnosis.values) {
        json_item(json);
        json_int(json, value);
    }
    json->append("]");
    json_key(json, "text");
    // The length is bounded by the array, so a text that fills it without a zero byte is not read
    // past its end.
    json_bytes(json, std::string_view(diagnosis.text, strnlen(diagnosis.text, sizeof diagnosis.text)));
    json_key(json, "colours");
    json->append("[");
    // A larger count is cut to the array's length, since both loops over the colours index the
    // array with it.
    const std::size_t colours = diagnosis.colour_count < DIAGNOSIS_COLOURS ? diagnosis.colour_count : DIAGNOSIS_COLOURS;
    for (std::size_t i = 0; i < colours; ++i) {
        const ColourPlace& colour = diagnosis.colours[i];
        json_item(json);
        json->append("{");
        json_key(json, "rgb");
        json_int(json, colour.rgb);
        json_key(json, "x");
        json_int(json, colour.x);
        json_key(json, "y");
        json_int(json, colour.y);
        json->append("}");
    }
    json->append("]");
    const bool of_cell = diagnosis.cell >= 0;
    json_key(json, "cell");
    if (of_cell) {
        json->append("{");
        json_key(json, "index");
        json_int(json, diagnosis.cell);
        json_key(json, "x");
        json_int(json, diagnosis.cell_x);
        json_key(json, "y");
        json_int(json, diagnosis.cell_y);
        json->append("}");
    } else {
        json_null(json);
    }
    // A cell's facts count their places from the cell's corner.
    const std::int64_t left = of_cell ? diagnosis.cell_x : 0;
    // In a cell at 48, 16 a pixel at 5, 6 becomes 53, 22; without a cell nothing moves.
    const std::int64_t top = of_cell ? diagnosis.cell_y : 0;
    json_key(json, "places");
    json->append("[");
    for (std::size_t i = 0; i < colours; ++i) {
        const ColourPlace& colour = diagnosis.colours[i];
        write_place(json, left + colour.x, top + colour.y, &colour.rgb);
    }
    // The facts in the table all differ, so at most one row adds a place.
    for (const PixelValues& row : kPixelValues) {
        if (row.fact == diagnosis.fact) write_place(json, left + diagnosis.values[row.x], top + diagnosis.values[row.y], nullptr);
    }
    json->append("]}");
}
