#include "view/view_main.h"

#include "common/diagnostic_line.h"
#include "common/whole_file.h"
#include "platform/platform.h"
#include <cstring>

#include "view/bmp_export.h"
#include "view/decode_picture.h"
#include "view/png_export.h"
#include "view/terminal_drawing.h"
#include "view/view_messages.h"
#include "view/view_options.h"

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

Status draw(const Picture& picture, Diagnosis* diagnosis) {
    int columns = 0;
    if (!console_terminal_columns(ConsoleStream::output, &columns)) columns = 0;
    ConsoleWriteResult result = ConsoleWriteResult::written;
    if (draw_picture(picture, columns, to_standard_output, &result)) return STATUS_OK;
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

Status show(const ViewOptions& options, const Picture& picture, Failure* failure) {
    if (options.output == nullptr) return draw(picture, &failure->diagnosis);
    failure->path = options.output;
    Buffer file;
    const Status status = names_png(options.output)
                              ? build_png(picture.pixels.bytes(), static_cast<std::uint32_t>(picture.width),
                                          static_cast<std::uint32_t>(picture.height), &file, &failure->diagnosis)
                              : build_bmp(picture, &file, &failure->diagnosis);
    if (status != STATUS_OK) return status;
    return write_whole_file(options.output, file.view(), &failure->diagnosis);
}

Status run(const ViewOptions& options, Failure* failure) {
    failure->path = options.input;
    Picture picture{};
    {
        Buffer file;
        Status status = read_whole_file(options.input, &file, &failure->diagnosis);
        if (status != STATUS_OK) return status;
        status = decode_picture(file.bytes(), file.size(), kind_from_name(options.input), options.width, &picture,
                                &failure->diagnosis);
        if (status != STATUS_OK) return status;
    }  // the file is released before the picture is shown
    return show(options, picture, failure);
}

}  // namespace

int view_main(int argc, char** argv) {
    platform_init();
    ViewOptions options;
    Status status = parse_view_options(argc, argv, &options);
    if (status != STATUS_OK) {
        print_usage_problem(options.problem);
        return status;
    }
    if (options.help) {
        print_view_help();
        return STATUS_OK;
    }
    if (options.version) {
        print_view_version();
        return STATUS_OK;
    }
    Failure failure{options.input, Diagnosis{}};
    status = run(options, &failure);
    if (status != STATUS_OK) {
        // As grix: the file's line, then the status's message.
        print_diagnostic(failure.path, status, failure.diagnosis);
        print_view_status(status);
    }
    return status;
}
