/*
 * Decodes the bytes of one input file to a picture and places it, or the frames of a sheet's C
 * text, in a grid. decode_input settles the kind and unwraps C text; decode_file then passes a
 * sheet to lay_out_source_sheet, hands a lone picture on as it is, or puts it on a canvas of one
 * cell. Canvas work keeps a fixed order: open_sheet with the first frame, place_frame for each
 * frame, close_sheet to fill the output. The first failing status ends the work and is returned.
 */
#include "view/decode_picture.h"

#include <cstring>
#include <utility>

#include "common/file_formats.h"
#include "view/binary_decoder.h"
#include "view/not_grix_output.h"
#include "view/sheet_canvas.h"
#include "view/view_status.h"

namespace {

Status decode_binary(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                     Picture* out, Diagnosis* diagnosis) {
    // The default takes a kind still unknown after the content was looked at, and reports how the
    // bytes fail to match.
    switch (kind) {
        case InputKind::pgd: return decode_pgd(bytes, count, out, diagnosis);
        case InputKind::pid: return decode_pid(bytes, count, out, diagnosis);
        case InputKind::psp: return decode_psp(bytes, count, width, out, diagnosis);
        default: return refuse_not_grix_output(bytes, count, diagnosis);
    }
}

// A frame of the sheet's text as a picture of its own.
Status decode_frame(const SourceText& sheet, std::uint32_t frame, std::int64_t width, Picture* out,
                    Diagnosis* diagnosis) {
    // Frames stand back to back at equal size, so with 28-byte frames, frame 2 starts at byte 56.
    // The index is widened before the multiplication.
    const unsigned char* bytes = sheet.bytes.bytes() + std::size_t{frame} * sheet.frame_bytes;
    const Status status = decode_binary(bytes, static_cast<std::size_t>(sheet.frame_bytes), sheet.kind, width, out,
                                        diagnosis);
    if (status == STATUS_OK) out->from_source = true;
    return status;
}

// The cells the frames fill: up to the last one's.
std::int64_t cells_of(const SourceText& sheet) {
    // Counts on the last frame having the highest cell: frames in cells 1 and 3 need 4 cells, two
    // of them empty. Without frames there is no last one to ask for.
    return sheet.frames == 0 ? 0 : std::int64_t{source_frame_cell(sheet, sheet.frames - 1)} + 1;
}

}  // namespace

Status decode_input(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                    Picture* picture, SourceText* sheet, Diagnosis* diagnosis) {
    *picture = Picture{};
    *sheet = SourceText{};
    // A kind taken from the name is kept even when the content disagrees. The lengths are tested
    // before memcmp, so short or empty input is not read past its end.
    if (kind == InputKind::unknown) {
        if (count >= PGD_TAG_BYTES && std::memcmp(bytes, PGD_TAG, PGD_TAG_BYTES) == 0) {
            kind = InputKind::pgd;
        } else if (count >= SOURCE_MARKER_LENGTH && std::memcmp(bytes, SOURCE_MARKER, SOURCE_MARKER_LENGTH) == 0) {
            kind = InputKind::source;
        }
    }
    if (kind != InputKind::source) return decode_binary(bytes, count, kind, width, picture, diagnosis);

    Status status = decode_source_text(bytes, count, sheet, diagnosis);
    // A sheet goes back with its frames still undecoded, since their places depend on a grid this
    // function does not know. Text of one picture goes on to the binary decoders.
    if (status != STATUS_OK || sheet->sheet) return status;
    // What is wrong with the bytes inside is said of the C text: that is the file the user named.
    status = decode_binary(sheet->bytes.bytes(), sheet->bytes.size(), sheet->kind, width, picture, diagnosis);
    *sheet = SourceText{};
    if (status == STATUS_OK) picture->from_source = true;
    return status;
}

Status lay_out_source_sheet(const SourceText& sheet, std::int64_t width, const FrameGrid& grid, Picture* out,
                            SheetShape* shape, Diagnosis* diagnosis) {
    *out = Picture{};
    *shape = SheetShape{};
    // Refused here because there would be no first frame to give the canvas its mode and size.
    if (sheet.frames == 0) {
        diagnose(diagnosis, Fact::sheet_no_frames);
        return STATUS_NOT_ONE_SHEET;
    }
    SheetCanvas canvas;
    for (std::uint32_t f = 0; f < sheet.frames; ++f) {
        Picture frame;
        Status status = decode_frame(sheet, f, width, &frame, diagnosis);
        // The canvas can be opened only once frame 0 is decoded, as its size sets the cell size.
        // Later frames go straight to place_frame.
        if (status == STATUS_OK && f == 0) status = open_sheet(frame, cells_of(sheet), grid, &canvas, diagnosis);
        if (status == STATUS_OK) status = place_frame(&canvas, frame, source_frame_cell(sheet, f), diagnosis);
        if (status != STATUS_OK) {
            // A frame's fault is told of its cell and the cell's place on the
            // sheet, which the first frame's size decides: before it is known
            // the fault is the C text's, as for the text of one picture.
            if (canvas.shape.cells > 0 && diagnosis != nullptr && diagnosis->fact != Fact::no_memory) {
                // Running out of memory is no fault of a cell, so that diagnosis gets none.
                const std::int64_t cell = source_frame_cell(sheet, f);
                std::int64_t x = 0;
                std::int64_t y = 0;
                cell_place(canvas, cell, &x, &y);
                diagnosis_set_cell(diagnosis, cell, x, y);
            }
            return status;
        }
    }
    // Reached only when each frame has been placed, so *out stays empty after a failure.
    close_sheet(&canvas, out, shape);
    return STATUS_OK;
}

Status decode_file(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                   const FrameGrid& grid, Picture* out, SheetShape* shape, Diagnosis* diagnosis) {
    SheetShape ignored;
    // A stand-by shape lets the rest of the function write through the pointer without testing it.
    if (shape == nullptr) shape = &ignored;
    *shape = SheetShape{};
    SourceText sheet;
    Picture picture;
    Status status = decode_input(bytes, count, kind, width, &picture, &sheet, diagnosis);
    if (status != STATUS_OK) {
        *out = Picture{};
        return status;
    }
    if (sheet.sheet) return lay_out_source_sheet(sheet, width, grid, out, shape, diagnosis);
    // A grid that would change nothing skips the canvas: the pixels are moved out, and *shape
    // keeps its initial values.
    if (grid_keeps_picture(grid, 1)) {
        *out = std::move(picture);
        return STATUS_OK;
    }
    SheetCanvas canvas;
    // The picture is treated as a sheet of one frame in cell 0, so margins are applied by the same
    // code as for real sheets.
    status = open_sheet(picture, 1, grid, &canvas, diagnosis);
    if (status == STATUS_OK) status = place_frame(&canvas, picture, 0, diagnosis);
    if (status != STATUS_OK) {
        *out = Picture{};
        return status;
    }
    close_sheet(&canvas, out, shape);
    return STATUS_OK;
}

Status decode_picture(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                      Picture* out, Diagnosis* diagnosis) {
    // The default grid sets no columns, which puts the cells in one row: four cells of 8 x 4
    // become 32 x 4.
    return decode_file(bytes, count, kind, width, FrameGrid{}, out, nullptr, diagnosis);
}
