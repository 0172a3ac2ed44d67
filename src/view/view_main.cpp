#include "view/view_main.h"

#include "platform/platform.h"
#include "view/bmp_export.h"
#include "view/decode_picture.h"
#include "view/terminal_drawing.h"
#include "view/view_messages.h"
#include "view/view_options.h"
#include "view/whole_file.h"

namespace {

bool to_standard_output(void*, const char* bytes, std::size_t count) {
    return console_write_exact(ConsoleStream::output, bytes, count);
}

Status show(const ViewOptions& options, const Picture& picture) {
    if (options.output == nullptr) {
        return draw_picture(picture, to_standard_output, nullptr) ? STATUS_OK : STATUS_CANNOT_WRITE;
    }
    Buffer bmp;
    Status status = build_bmp(picture, &bmp);
    if (status != STATUS_OK) return status;
    status = write_whole_file(options.output, bmp);
    buffer_release(&bmp);
    return status;
}

Status run(const ViewOptions& options) {
    Buffer file;
    Status status = read_whole_file(options.input, &file);
    if (status != STATUS_OK) return status;
    Picture picture;
    status = decode_picture(file.bytes, file.size, kind_from_name(options.input), options.width, &picture);
    buffer_release(&file);
    if (status != STATUS_OK) return status;
    status = show(options, picture);
    picture_release(&picture);
    return status;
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
