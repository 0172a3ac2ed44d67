/*
 * Reads the listed files one after another and copies each decoded picture into its cell of one
 * sheet. The placement is settled from the names before a file is opened; the first decoded frame
 * then fixes the cell size and opens the canvas that the later ones are copied to. The first
 * failure ends the run and leaves *failed at the path that caused it.
 */
#include "view/frame_files.h"

#include "common/whole_file.h"
#include "view/decode_picture.h"
#include "view/frame_numbers.h"
#include "view/sheet_canvas.h"
#include "view/view_status.h"

namespace {

Status read_frame(const char* path, std::int64_t width, Picture* frame, Diagnosis* diagnosis) {
    Buffer file;
    Status status = read_whole_file(path, &file, diagnosis);
    if (status != STATUS_OK) return status;
    SourceText sheet;
    status = decode_input(file.bytes(), file.size(), kind_from_name(path), width, frame, &sheet, diagnosis);
    if (status == STATUS_OK && sheet.sheet) {
        // Its frames have cells of their own, which the other files' would share.
        diagnose(diagnosis, Fact::sheet_text_not_alone, sheet.frames);
        *frame = Picture{};
        return STATUS_NOT_ONE_SHEET;
    }
    return status;
}

}  // namespace

Status lay_out_files(const FileList& files, std::int64_t width, const FrameGrid& grid, Picture* out,
                     SheetShape* shape, const char** failed, Diagnosis* diagnosis) {
    *out = Picture{};
    *shape = SheetShape{};
    const FilePlacement placement = place_files(files);
    SheetCanvas canvas;
    std::int64_t index = 0;
    for (const char* path = first_file(files); path != nullptr; path = next_file(files, path), ++index) {
        *failed = path;
        Picture frame;
        Status status = read_frame(path, width, &frame, diagnosis);
        // The cell count comes from the placement, not from the number of files: hero_00 and
        // hero_05 alone open six cells.
        if (status == STATUS_OK && index == 0) status = open_sheet(frame, placement.cells, grid, &canvas, diagnosis);
        if (status == STATUS_OK) status = place_frame(&canvas, frame, file_cell(placement, path, index), diagnosis);
        if (status != STATUS_OK) return status;
    }
    *failed = nullptr;
    close_sheet(&canvas, out, shape);
    return STATUS_OK;
}
