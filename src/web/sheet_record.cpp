/*
 * Works out the sheet grid of one input from a command line and writes it as JSON, with the output
 * path of each cell. The arguments are parsed, merged with the settings lines that match the
 * input, and combined with the size from the picture's header to lay out the grid. The frame paths
 * are then derived from the same merged options, and no pixels are read for any of it.
 */
#include "web/sheet_record.h"

#include <cstring>

#include "batch/output_naming.h"
#include "cli/options_parser.h"
#include "cli/settings_file.h"
#include "common/path_model.h"
#include "common/sheet_layout.h"
#include "input/picture_file.h"
#include "input/picture_format.h"
#include "input/picture_readers.h"
#include "output/output_writers.h"

namespace {

// The width and height grix reads from the file's header, the file opened
// as grix opens it, so that a large one is not read whole.
bool read_size(const char* path, std::int64_t* width, std::int64_t* height) {
    PictureFile file;
    if (open_picture_file(path, &file) != STATUS_OK) return false;
    const PictureReader* reader = find_source_reader(file.source);
    if (reader == nullptr) return false;
    PictureHeader header;
    if (reader->read_header(file.source, &header, nullptr) != STATUS_OK) return false;
    *width = header.width;
    *height = header.height;
    return true;
}

void member(JsonText* json, const char* key, std::int64_t value) {
    json_key(json, key);
    json_int(json, value);
}

// Both keys, "frames" and "list", are written on every path through here, with null standing in
// for what has no name, so the object keeps its shape.
void write_frames(JsonText* json, const ConvertOptions& options, const PathParts& pattern_parts, const char* input,
                  const SheetLayout& layout) {
    json_key(json, "frames");
    char output[NAME_FIELD];
    const std::uint64_t count = sheet_cells(layout);
    // Only a row of a file per frame names them; C source is one file.
    const OutputRow* row = output_row(options);
    // The cell count is bounded before the array is opened, which also bounds the loop below. The
    // output path is made last and is the base that the frame and list names are built from.
    if (row == nullptr || !row->traits.per_frame || count == 0 || count > LIMITS.sheet_cells ||
        !make_output_path(options, pattern_parts, input, output)) {
        json_null(json);
        json_key(json, "list");
        json_null(json);
        return;
    }
    json->append("[");
    for (std::uint32_t frame = 0; frame < count; ++frame) {
        char path[NAME_FIELD];
        json_item(json);
        if (row_file_path(*row, output, frame, static_cast<std::uint32_t>(count), path)) {
            json_utf8(json, path);
        } else {
            // A path that cannot be made still takes its place as null, so that the index in the
            // array stays the cell's number.
            json_null(json);
        }
    }
    json->append("]");
    // The list the frames are written with, which names those written.
    json_key(json, "list");
    char list[NAME_FIELD];
    if (row_list_path(*row, output, list)) {
        json_utf8(json, list);
    } else {
        json_null(json);
    }
}

// The options grix converts the input with: the command line's, over the
// lines of its settings file that match the input where it names one, as
// the batch applies them; false where grix would convert it under none.
bool options_of_input(const ConvertOptions& command_line, const GivenCommandLine& given, const char* input,
                      ConvertOptions* options) {
    if (command_line.settings_file[0] == '\0') {
        *options = command_line;
        return true;
    }
    SettingsFile settings;
    SettingsProblem problem;
    if (read_settings_file(platform_file_system(), command_line.settings_file, &settings, &problem) != STATUS_OK) {
        return false;
    }
    // The run only points at the settings and the command line's options, so both have to outlive
    // the call below; they do, as a local and a parameter of this function.
    SettingsRun run;
    run.settings = &settings;
    run.command_line = given.options.view();
    run.command_line_options = &command_line;
    return settings_input_options(&run, input, options, &problem) == STATUS_OK;
}

}  // namespace

void write_sheet_grid_members(JsonText* json, const SheetGridRecord& grid) {
    member(json, "width", grid.width);
    member(json, "height", grid.height);
    member(json, "columns", grid.columns);
    member(json, "rows", grid.rows);
    member(json, "cell_width", grid.cell_width);
    member(json, "cell_height", grid.cell_height);
    member(json, "margin", grid.margin);
    member(json, "spacing", grid.spacing);
}

void write_sheet_json(JsonText* json, int argc, char** argv) {
    ConvertOptions command_line;
    GivenCommandLine given;
    Request request = Request::convert;
    char pattern[NAME_FIELD];
    PathParts pattern_parts;
    std::int64_t width = 0;
    std::int64_t height = 0;
    ConvertOptions options;
    // Each test uses what the ones before it filled: the parsed command line, then the completed
    // input name, then the merged options. The sheet is looked for in the merged options, since a
    // settings line may give it or the command line take it away. The picture is opened last, only
    // for a run that has a sheet.
    if (parse_options(argc, argv, &command_line, &request, nullptr, &given) != STATUS_OK ||
        request != Request::convert || !complete_pattern(command_line.input_name, pattern, &pattern_parts) ||
        has_wildcard(pattern) || !options_of_input(command_line, given, pattern, &options) ||
        options.sheet.cell_width == 0 || !read_size(pattern, &width, &height)) {
        json_null(json);
        return;
    }
    SheetLayout layout;
    std::int64_t left_x = 0;
    std::int64_t left_y = 0;
    // A picture that does not divide evenly still gets its grid written: with cells 16 wide,
    // margin 2 and spacing 4, two columns take 2 + 16 + 4 + 16 + 2 = 40, so a width of 41 gives 2
    // columns and left_x 1.
    const bool whole = lay_out_sheet(options.sheet, width, height, &layout, &left_x, &left_y);
    json->append("{");
    // The values go in by position and the record's fields share one type, so a swapped pair would
    // still compile; keep them in the order the struct declares.
    write_sheet_grid_members(json, SheetGridRecord{width, height, layout.columns, layout.rows, layout.cell_width,
                                                   layout.cell_height, layout.margin, layout.spacing});
    json_key(json, "whole");
    json_bool(json, whole);
    member(json, "left_x", left_x);
    member(json, "left_y", left_y);
    // Cells are given file names only when the grid fits the picture; otherwise both members are
    // null.
    if (whole) {
        write_frames(json, options, pattern_parts, pattern, layout);
    } else {
        json_key(json, "frames");
        json_null(json);
        json_key(json, "list");
        json_null(json);
    }
    json->append("}");
}
