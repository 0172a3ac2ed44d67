#include "web/sheet_record.h"

#include <cstring>

#include "batch/output_naming.h"
#include "cli/options_parser.h"
#include "common/sheet_layout.h"
#include "common/whole_file.h"
#include "input/picture_format.h"
#include "input/picture_readers.h"
#include "output/output_writers.h"

namespace {

// The width and height grix reads from the file's header.
bool read_size(const char* path, std::int64_t* width, std::int64_t* height) {
    Buffer bytes;
    if (read_whole_file(path, &bytes) != STATUS_OK) return false;
    const std::size_t first = bytes.size() < PICTURE_FIRST_BYTES ? bytes.size() : PICTURE_FIRST_BYTES;
    const PictureReader* reader = find_picture_reader(bytes.bytes(), first);
    if (reader == nullptr) return false;
    PictureHeader header;
    if (reader->read_header(memory_source(bytes.view()), &header, nullptr) != STATUS_OK) return false;
    *width = header.width;
    *height = header.height;
    return true;
}

void member(JsonText* json, const char* key, std::int64_t value) {
    json_key(json, key);
    json_int(json, value);
}

void write_frames(JsonText* json, const ConvertOptions& options, const PathParts& pattern_parts, const char* input,
                  const SheetLayout& layout) {
    json_key(json, "frames");
    char output[NAME_FIELD];
    const std::uint64_t count = sheet_cells(layout);
    if (options.output_form != OutputForm::binary || count == 0 || count > MAX_SHEET_CELLS ||
        !make_output_path(options, pattern_parts, input, output)) {
        json_null(json);
        return;
    }
    json->append("[");
    for (std::uint32_t frame = 0; frame < count; ++frame) {
        char path[NAME_FIELD];
        json_item(json);
        if (frame_file_path(output, frame, static_cast<std::uint32_t>(count), path)) {
            json_utf8(json, path);
        } else {
            json_null(json);
        }
    }
    json->append("]");
}

}  // namespace

void write_sheet_json(JsonText* json, int argc, char** argv) {
    ConvertOptions options;
    set_default_options(&options);
    Request request = Request::convert;
    char pattern[NAME_FIELD];
    PathParts pattern_parts;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (parse_options(argc, argv, &options, &request) != STATUS_OK || request != Request::convert ||
        options.sheet.cell_width == 0 || !complete_pattern(options.input_name, pattern, &pattern_parts) ||
        std::strpbrk(pattern, "*?") != nullptr || !read_size(pattern, &width, &height)) {
        json_null(json);
        return;
    }
    SheetLayout layout;
    std::int64_t left_x = 0;
    std::int64_t left_y = 0;
    const bool whole = lay_out_sheet(options.sheet, width, height, &layout, &left_x, &left_y);
    json->append("{");
    member(json, "width", width);
    member(json, "height", height);
    member(json, "columns", layout.columns);
    member(json, "rows", layout.rows);
    member(json, "cell_width", layout.cell_width);
    member(json, "cell_height", layout.cell_height);
    member(json, "margin", layout.margin);
    member(json, "spacing", layout.spacing);
    json_key(json, "whole");
    json_bool(json, whole);
    member(json, "left_x", left_x);
    member(json, "left_y", left_y);
    if (whole) {
        write_frames(json, options, pattern_parts, pattern, layout);
    } else {
        json_key(json, "frames");
        json_null(json);
    }
    json->append("}");
}
