#include "view/view_main.h"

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

// The sink's context: what the last write to standard output came to.
bool to_standard_output(void* context, const char* bytes, std::size_t count) {
    ConsoleWriteResult* result = static_cast<ConsoleWriteResult*>(context);
    *result = console_write_exact(ConsoleStream::output, bytes, count);
    return *result == ConsoleWriteResult::written;
}

Status draw(const Picture& picture) {
    int columns = 0;
    if (!console_terminal_columns(ConsoleStream::output, &columns)) columns = 0;
    ConsoleWriteResult result = ConsoleWriteResult::written;
    if (draw_picture(picture, columns, to_standard_output, &result)) return STATUS_OK;
    // A reader that has had enough (`| head -1`) is no failure of ours.
    return result == ConsoleWriteResult::reader_gone ? STATUS_OK : STATUS_CANNOT_WRITE;
}

// A name ending in ".png", in any case, asks for a PNG; any other a BMP.
bool names_png(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length < 4) return false;
    const char* tail = name + length - 4;
    return tail[0] == '.' && (tail[1] | 0x20) == 'p' && (tail[2] | 0x20) == 'n' && (tail[3] | 0x20) == 'g';
}

Status show(const ViewOptions& options, const Picture& picture) {
    if (options.output == nullptr) return draw(picture);
    Buffer file;
    const Status status = names_png(options.output)
                              ? build_png(picture.pixels.bytes(), static_cast<std::uint32_t>(picture.width),
                                          static_cast<std::uint32_t>(picture.height), &file)
                              : build_bmp(picture, &file);
    if (status != STATUS_OK) return status;
    return write_whole_file(options.output, file.view());
}

Status run(const ViewOptions& options) {
    Picture picture{};
    {
        Buffer file;
        Status status = read_whole_file(options.input, &file);
        if (status != STATUS_OK) return status;
        status = decode_picture(file.bytes(), file.size(), kind_from_name(options.input), options.width, &picture);
        if (status != STATUS_OK) return status;
    }  // the file is released before the picture is shown
    return show(options, picture);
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
    status = run(options);
    if (status != STATUS_OK) print_view_status(status);
    return status;
}
