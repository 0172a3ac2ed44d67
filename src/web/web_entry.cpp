// What the page's worker calls in the WebAssembly core. A conversion is a
// whole run of grix's own main over emscripten's in-memory files, so the
// page's bytes are the command line's by construction: the worker writes
// the inputs in, passes the argument vector that the page's options make
// (the same one it shows as the command to type), and reads the outputs,
// the status and both streams back. Beside the streams the page gets the
// facts of each note as a record (note_record.h), the sheet the run cut
// (sheet_record.h), grix's option table (option_table_json.h) and the
// statuses and greys its script acts on (page_facts.h), and an
// animation's own frames with their durations (original_frames.h). The
// viewing of the results is a call of its own, since it needs the pixels
// rather than a file; and a file of grix's dropped on the page is a whole
// run of grix-view's own main, its picture handed to the page in place of
// the drawing, so that what the page shows of it, and every line of a
// refusal, is grix-view's.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cli/diagnostic_report.h"
#include "cli/grix_main.h"
#include "common/diagnostic_line.h"
#include "platform/console.h"
#include "view/decode_picture.h"
#include "view/input_kind.h"
#include "view/terminal_drawing.h"
#include "view/view_main.h"
#include "web/file_plan.h"
#include "web/note_record.h"
#include "web/option_fault.h"
#include "web/option_table_json.h"
#include "web/original_frames.h"
#include "web/page_facts.h"
#include "web/settings_words.h"
#include "web/sheet_record.h"
#include "web/way_out.h"

// Hands the worker the record of a note and its ways out, just before
// grix prints its line, so that the worker knows which line it is.
EM_JS(void, web_note_record, (const char* json, std::size_t length, const char* ways, std::size_t ways_length), {
    if (Module.onNote) Module.onNote(HEAPU8.slice(json, json + length), HEAPU8.slice(ways, ways + ways_length));
});

namespace {

// The last decoded picture, kept until the worker has copied its pixels,
// and the sheet it was laid out as.
Picture g_picture{};
SheetShape g_shape{};

// The record of the last run, and the option tables, kept for the worker to
// read.
JsonText g_run_record;
JsonText g_option_table;
JsonText g_view_option_table;
JsonText g_page_facts;
JsonText g_file_plan;
JsonText g_view_sheet;
JsonText g_option_fault;

// The frames of the last input read as an animation, until the worker has
// copied them.
OriginalFrames g_original;
JsonText g_original_json;

// Every note as grix's own report gives it, and its record to the worker.
void note_to_page(void*, const char* path, Status status, const Diagnosis& diagnosis) {
    JsonText record;
    write_note_json(&record, path, status, diagnosis);
    JsonText ways;
    write_ways_json(&ways, diagnosis);
    // Ways out that did not fit the memory left come as no bytes: none.
    if (!record.failed()) web_note_record(record.text(), record.size(), ways.text(), ways.size());
    const BatchReport grix = diagnostic_report();
    grix.note(grix.context, path, status, diagnosis);
}

// The argument vector of count NUL-terminated arguments one after the
// other, null when it cannot be held; freed with std::free.
char** unpack_arguments(const char* arguments, int count) {
    if (count <= 0) return nullptr;
    char** argv = static_cast<char**>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(char*)));
    if (argv == nullptr) return nullptr;
    const char* at = arguments;
    for (int i = 0; i < count; ++i) {
        argv[i] = const_cast<char*>(at);
        at += std::strlen(at) + 1;
    }
    return argv;
}

bool to_standard_output(void*, const char* bytes, std::size_t count) {
    return console_write_exact(ConsoleStream::output, bytes, count) == ConsoleWriteResult::written;
}

// The grid grix-view laid a sheet's frames out in, in the form of the
// sheet record (sheet_record.h) that the page draws a grid from; null for a
// file's own picture.
void write_view_sheet_json(JsonText* json, const Picture& picture, const SheetShape& shape, const FrameGrid& grid) {
    if (shape.frames == 0 || shape.columns <= 0) {
        json_null(json);
        return;
    }
    json->append("{");
    write_sheet_grid_members(json, SheetGridRecord{picture.width, picture.height, shape.columns,
                                                   (shape.cells + shape.columns - 1) / shape.columns,
                                                   shape.frame_width, shape.frame_height, grid.margin, grid.spacing});
    json_key(json, "whole");
    json_bool(json, true);
    json->append("}");
}

// grix-view's picture kept for the worker with its grid, and the line
// grix-view writes under its drawing, on standard output as there.
void take_picture(void*, Picture* picture, const SheetShape& shape, const FrameGrid& grid) {
    g_picture = std::move(*picture);
    g_shape = shape;
    g_view_sheet = JsonText{};
    write_view_sheet_json(&g_view_sheet, g_picture, g_shape, grid);
    describe_picture(g_picture, to_standard_output, nullptr, &g_shape);
}

}  // namespace

extern "C" {

// arguments: count NUL-terminated arguments one after the other, the
// program's name first, as a shell hands them over. locale: the value of
// LC_ALL for this run ("C.UTF-8" for English, "ja_JP.UTF-8" for Japanese):
// grix picks its language from it, and since the worker's standard streams
// are terminals, writes its messages as a terminal shows them. Returns
// grix's status, -1 when the arguments cannot be held.
EMSCRIPTEN_KEEPALIVE int grix_web_run(const char* locale, const char* arguments, int count) {
    char** argv = unpack_arguments(arguments, count);
    if (argv == nullptr) return -1;
    setenv("LC_ALL", locale, 1);
    const BatchReport report{nullptr, note_to_page};
    const int status = grix_main_reporting(count, argv, report);
    g_run_record = JsonText{};
    g_run_record.append("{");
    json_key(&g_run_record, "sheet");
    write_sheet_json(&g_run_record, count, argv);
    json_key(&g_run_record, "settings_words");
    write_settings_words_json(&g_run_record, count, argv);
    g_run_record.append("}");
    std::free(argv);
    return status;
}

// grix's checks of a command line before it reads any picture, with the
// arguments and the locale as grix_web_run takes them: grix's line about
// the option at fault on standard error, as grix prints it, and the
// option's spelling in grix_web_option_fault ({"spelling": "--sheet" or
// null}). Returns the status grix would end with there, Status::ok when
// it would go on to the picture; -1 when the arguments cannot be held.
EMSCRIPTEN_KEEPALIVE int grix_web_check_options(const char* locale, const char* arguments, int count) {
    char** argv = unpack_arguments(arguments, count);
    if (argv == nullptr) return -1;
    setenv("LC_ALL", locale, 1);
    platform_init();
    const OptionFault fault = find_option_fault(count, argv);
    if (fault.status != Status::ok && fault.diagnosis.fact != Fact::none) {
        print_diagnostic(fault.shown, fault.status, fault.diagnosis);
    }
    g_option_fault = JsonText{};
    g_option_fault.append("{");
    json_key(&g_option_fault, "spelling");
    json_utf8_or_null(&g_option_fault, fault.spelling[0] == '\0' ? nullptr : fault.spelling);
    g_option_fault.append("}");
    std::free(argv);
    return exit_status(fault.status);
}
EMSCRIPTEN_KEEPALIVE const char* grix_web_option_fault() { return g_option_fault.text(); }
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_option_fault_size() { return g_option_fault.size(); }

// The record of the last run, UTF-8 JSON ({"sheet": ..., "settings_words":
// ...}); empty when memory ran out.
EMSCRIPTEN_KEEPALIVE const char* grix_web_run_record() { return g_run_record.text(); }
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_run_record_size() { return g_run_record.size(); }

// grix's option table, JSON, made on the first call.
EMSCRIPTEN_KEEPALIVE const char* grix_web_options() {
    if (g_option_table.size() == 0) write_option_table_json(&g_option_table);
    return g_option_table.text();
}
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_options_size() { return g_option_table.size(); }

// The statuses and greys the page's script acts on (page_facts.h), JSON,
// made on the first call.
EMSCRIPTEN_KEEPALIVE const char* grix_web_page_facts() {
    if (g_page_facts.size() == 0) write_page_facts_json(&g_page_facts);
    return g_page_facts.text();
}
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_page_facts_size() { return g_page_facts.size(); }

// A run of grix-view over the files of the worker's folder, as grix_web_run
// is of grix: the arguments, the program's name first, and the locale as
// there. On Status::ok the picture's fields below hold what grix-view would
// have drawn, and standard output the line under the drawing; otherwise
// standard error has grix-view's lines. Returns grix-view's status, -1 when
// the arguments cannot be held.
EMSCRIPTEN_KEEPALIVE int grix_web_view(const char* locale, const char* arguments, int count) {
    char** argv = unpack_arguments(arguments, count);
    if (argv == nullptr) return -1;
    setenv("LC_ALL", locale, 1);
    g_picture = Picture{};
    g_shape = SheetShape{};
    g_view_sheet = JsonText{};
    const int status = view_main_taking(count, argv, PictureTaker{nullptr, take_picture});
    std::free(argv);
    return status;
}

// The grid of the sheet the last grix_web_view laid out (JSON, null for a
// file's own picture; size 0 when memory ran out).
EMSCRIPTEN_KEEPALIVE const char* grix_web_view_sheet() { return g_view_sheet.text(); }
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_view_sheet_size() { return g_view_sheet.size(); }

// grix-view's option table, JSON, made on the first call.
EMSCRIPTEN_KEEPALIVE const char* grix_web_view_options() {
    if (g_view_option_table.size() == 0) write_view_option_table_json(&g_view_option_table);
    return g_view_option_table.text();
}
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_view_options_size() { return g_view_option_table.size(); }

// How the page takes the files of a drop or a folder (web/file_plan.h):
// count paths, NUL-terminated one after the other. Returns the size of the
// plan's JSON, which grix_web_file_plan_text holds until the next call; 0
// when memory ran out.
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_file_plan(const char* paths, int count) {
    g_file_plan = JsonText{};
    write_file_plan_json(&g_file_plan, paths, count);
    return g_file_plan.size();
}
EMSCRIPTEN_KEEPALIVE const char* grix_web_file_plan_text() { return g_file_plan.text(); }

// grix-view's reading of one output file: name gives its kind by the
// extension, as on grix-view's command line; width is a sprite's (-w), 0
// for the others; the frames of a sheet's C text are laid out as grix-view
// --columns, --spacing and --margin lay them out (0 columns: one row).
// Returns grix-view's status; on Status::ok the picture's fields below hold
// the result until the next call.
EMSCRIPTEN_KEEPALIVE int grix_web_decode(const unsigned char* bytes, std::size_t count, const char* name,
                                         std::int32_t width, std::int32_t columns, std::int32_t spacing,
                                         std::int32_t margin) {
    g_picture = Picture{};
    g_shape = SheetShape{};
    return exit_status(decode_file(bytes, count, kind_from_name(name), width, FrameGrid{columns, spacing, margin},
                                   &g_picture, &g_shape));
}

// The frames the picture was laid out from, 0 for a file of one picture.
EMSCRIPTEN_KEEPALIVE std::int32_t grix_web_picture_frames() { return static_cast<std::int32_t>(g_shape.frames); }

EMSCRIPTEN_KEEPALIVE std::int32_t grix_web_picture_width() { return g_picture.width; }

EMSCRIPTEN_KEEPALIVE std::int32_t grix_web_picture_height() { return g_picture.height; }

// One byte a pixel, top row first: 0 white to 3 black, 4 transparent.
EMSCRIPTEN_KEEPALIVE const unsigned char* grix_web_picture_pixels() { return g_picture.pixels.bytes(); }

EMSCRIPTEN_KEEPALIVE void grix_web_picture_release() {
    g_picture = Picture{};
    g_shape = SheetShape{};
}

// The frames of the animation at path in the worker's folder, as its
// reader composites them, at most budget pixels in all (sampled past it):
// its status; on Status::ok the JSON (null for a picture of a format
// without frames) and the RGBA below hold them until the release.
EMSCRIPTEN_KEEPALIVE int grix_web_original_frames(const char* path, std::uint32_t budget) {
    g_original_json = JsonText{};
    const Status status = read_original_frames(path, budget, &g_original);
    if (status == Status::ok) write_original_frames_json(&g_original_json, g_original);
    return exit_status(status);
}
EMSCRIPTEN_KEEPALIVE const char* grix_web_original_frames_json() { return g_original_json.text(); }
EMSCRIPTEN_KEEPALIVE std::size_t grix_web_original_frames_json_size() { return g_original_json.size(); }
EMSCRIPTEN_KEEPALIVE const unsigned char* grix_web_original_frames_rgba() { return g_original.rgba.bytes(); }

EMSCRIPTEN_KEEPALIVE void grix_web_original_frames_release() {
    g_original = OriginalFrames{};
    g_original_json = JsonText{};
}

}  // extern "C"
