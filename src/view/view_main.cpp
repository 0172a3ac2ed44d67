#include "view/view_main.h"

#include "common/convert_options.h"
#include "common/diagnostic_line.h"
#include "common/file_formats.h"
#include "common/standard_streams.h"
#include "common/whole_file.h"
#include "platform/platform.h"
#include <cstring>

#include "view/bmp_export.h"
#include "view/decode_picture.h"
#include "view/file_list.h"
#include "view/frame_files.h"
#include "view/listed_frames.h"
#include "view/output_guard.h"
#include "view/png_export.h"
#include "view/terminal_drawing.h"
#include "view/view_messages.h"
#include "view/view_options.h"
#include "view/view_status.h"

namespace {

// What went wrong, and with which file: the input, or the output of -o.
struct Failure {
    const char* path;
    Diagnosis diagnosis;
};

// The sink's context: what the last write to standard output came to.
bool to_standard_output(void* context, const char* bytes, std::size_t count) {
    ConsoleWriteResult* result = static_cast<ConsoleWriteResult*>(context);
    *result = console_write_exact(ConsoleStream::output, bytes, count);
    return *result == ConsoleWriteResult::written;
}

Status draw(const Picture& picture, const SheetShape& shape, Diagnosis* diagnosis) {
    int columns = 0;
    if (!console_terminal_columns(ConsoleStream::output, &columns)) columns = 0;
    ConsoleWriteResult result = ConsoleWriteResult::written;
    if (draw_picture(picture, columns, to_standard_output, &result, &shape)) return STATUS_OK;
    // A reader that has had enough (`| head -1`) is no failure of ours.
    if (result == ConsoleWriteResult::reader_gone) return STATUS_OK;
    diagnose(diagnosis, Fact::drawing_failed);
    return STATUS_CANNOT_WRITE;
}

// A name ending in ".png", in any case, asks for a PNG; any other a BMP.
bool names_png(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length < 4) return false;
    const char* tail = name + length - 4;
    return tail[0] == '.' && (tail[1] | 0x20) == 'p' && (tail[2] | 0x20) == 'n' && (tail[3] | 0x20) == 'g';
}

Status show(const ViewOptions& options, const Picture& picture, const SheetShape& shape, Failure* failure) {
    if (options.output == nullptr) return draw(picture, shape, &failure->diagnosis);
    failure->path = options.output;
    Buffer file;
    const Status status = names_png(options.output)
                              ? build_png(picture.pixels.bytes(), static_cast<std::uint32_t>(picture.width),
                                          static_cast<std::uint32_t>(picture.height), &file, &failure->diagnosis)
                              : build_bmp(picture, &file, &failure->diagnosis);
    if (status != STATUS_OK) return status;
    return write_whole_file(options.output, file.view(), &failure->diagnosis);
}

// How a run ends once it has the picture: drawn or written (show), or
// handed to the taker. A function of its own to each public entry, so that
// a program that only takes the pictures links no drawing nor writer.
// The grid is the options' own, or a list of frames' columns.
using Ending = Status (*)(const ViewOptions& options, const FrameGrid& grid, const PictureTaker* taker,
                          Picture* picture, const SheetShape& shape, Failure* failure);

Status draw_or_write(const ViewOptions& options, const FrameGrid&, const PictureTaker*, Picture* picture,
                     const SheetShape& shape, Failure* failure) {
    return show(options, *picture, shape, failure);
}

Status hand_over(const ViewOptions&, const FrameGrid& grid, const PictureTaker* taker, Picture* picture,
                 const SheetShape& shape, Failure*) {
    taker->take(taker->context, picture, shape, grid);
    return STATUS_OK;
}

// Standard input, read to its end under grix's bounds, as one file with no
// name to tell its kind (view/input_kind.h has the rule).
Status read_standard_picture(const ViewOptions& options, Picture* picture, SheetShape* shape, Diagnosis* diagnosis) {
    Buffer bytes;
    std::size_t length = 0;
    const Status status = read_standard_input(&bytes, &length, diagnosis);
    if (status != Status::ok) return status;
    const InputKind kind = standard_input_kind(bytes.bytes(), length, options.width != 0);
    if (kind == InputKind::unknown && length > 0) {
        diagnose(diagnosis, Fact::standard_input_kind_unknown, static_cast<std::int64_t>(length),
                 static_cast<std::int64_t>(ICON_BYTES), TILE_SIDE);
        return Status::needs_width;
    }
    // Empty, it is refused as an empty file is.
    return decode_file(bytes.bytes(), length, kind, options.width, options.grid, picture, shape, diagnosis);
}

// One file is shown as its picture (or its sheet, for a sheet's C text);
// several as the frames of one sheet.
// The failure's path may be one of the files, or the list of frames in
// list_path, which outlive it; listed holds the frames a list of them
// names, when it names them.
Status run(const ViewOptions& options, Ending ending, const PictureTaker* taker, FileList* given, FileList* listed,
           char list_path[NAME_FIELD], Failure* failure) {
    for (int i = 0; i < options.name_count; ++i) {
        // As grix reads it: the name "-" wherever it stands, also after "--".
        if (!is_standard_stream(options.names[i])) continue;
        failure->path = options.names[i];
        if (options.name_count > 1) {
            // Its bytes could be read only once, and no name places it in a cell.
            diagnose(&failure->diagnosis, Fact::standard_input_in_sheet);
            return Status::not_one_sheet;
        }
        if (options.output != nullptr &&
            check_output_not_standard_input(options.output, &failure->diagnosis) != Status::ok) {
            failure->path = options.output;
            return Status::cannot_create;
        }
        Picture picture{};
        SheetShape shape;
        const Status status = read_standard_picture(options, &picture, &shape, &failure->diagnosis);
        if (status != Status::ok) return status;
        return ending(options, options.grid, taker, &picture, shape, failure);
    }
    Status status = list_files(options.names, options.name_count, given, &failure->path, &failure->diagnosis);
    if (status != STATUS_OK) return status;
    FrameGrid grid = options.grid;
    std::int64_t width = options.width;
    status = follow_frame_list(*given, listed, &grid, &width, list_path, &failure->diagnosis);
    if (status != STATUS_OK) {
        failure->path = list_path;
        return status;
    }
    const FileList* files = listed->count > 0 ? listed : given;
    if (options.output != nullptr) {
        // Before any input is read: the run then ends as it began. The names
        // given (a list of frames among them) and the frames a list names
        // are inputs alike.
        const char* input = nullptr;
        for (const FileList* inputs : {static_cast<const FileList*>(given), files}) {
            status = check_output_not_input(options.output, *inputs, &input, &failure->diagnosis);
            if (status != Status::ok) {
                failure->path = options.output;
                return status;
            }
        }
    }
    Picture picture{};
    SheetShape shape;
    if (files->count > 1) {
        status = lay_out_files(*files, width, grid, &picture, &shape, &failure->path,
                               &failure->diagnosis);
        if (status != STATUS_OK) return status;
    } else {
        failure->path = first_file(*files);
        Buffer file;
        status = read_whole_file(failure->path, &file, &failure->diagnosis);
        if (status != STATUS_OK) return status;
        status = decode_file(file.bytes(), file.size(), kind_from_name(failure->path), width, grid,
                             &picture, &shape, &failure->diagnosis);
        if (status != STATUS_OK) return status;
    }  // the files are released before the picture is shown
    return ending(options, grid, taker, &picture, shape, failure);
}

int run_view(int argc, char** argv, Ending ending, const PictureTaker* taker) {
    platform_init();
    ViewOptions options;
    Status status = parse_view_options(argc, argv, &options);
    if (status == STATUS_NO_MEMORY) {
        print_view_status(status);
        return exit_status(status);
    }
    if (status != STATUS_OK) {
        print_usage_problem(options, argv);
        return exit_status(status);
    }
    if (options.help) {
        print_view_help();
        return exit_status(STATUS_OK);
    }
    if (options.version) {
        print_view_version();
        return exit_status(STATUS_OK);
    }
    Failure failure{nullptr, Diagnosis{}};
    FileList files;
    FileList listed;
    char list_path[NAME_FIELD] = "";
    status = run(options, ending, taker, &files, &listed, list_path, &failure);
    if (status != STATUS_OK) {
        // As grix: the file's line, then the status's message.
        print_diagnostic(failure.path != nullptr ? failure.path : "", status, failure.diagnosis);
        print_view_status(status);
    }
    return exit_status(status);
}

}  // namespace

int view_main(int argc, char** argv) { return run_view(argc, argv, draw_or_write, nullptr); }

int view_main_taking(int argc, char** argv, const PictureTaker& taker) {
    return run_view(argc, argv, hand_over, &taker);
}
