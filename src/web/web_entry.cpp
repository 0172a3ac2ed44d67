// What the page's worker calls in the WebAssembly core. A conversion is a
// whole run of grix's own main over emscripten's in-memory files, so the
// page's bytes are the command line's by construction: the worker writes
// the inputs in, passes the argument vector that the page's options make
// (the same one it shows as the command to type), and reads the outputs,
// the status and both streams back. Only the viewing of the results is a
// call of its own, since it needs the pixels rather than a file.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cli/grix_main.h"
#include "view/decode_picture.h"
#include "view/input_kind.h"

namespace {

// The last decoded picture, kept until the worker has copied its pixels.
Picture g_picture{};

}  // namespace

extern "C" {

// arguments: count NUL-terminated arguments one after the other, the
// program's name first, as a shell hands them over. locale: the value of
// LC_ALL for this run ("C.UTF-8" for English, "ja_JP.UTF-8" for Japanese):
// grix picks its language from it, and since the worker's standard streams
// are terminals, writes its messages as a terminal shows them.
EMSCRIPTEN_KEEPALIVE int grix_web_run(const char* locale, const char* arguments, int count) {
    if (count <= 0) return -1;
    char** argv = static_cast<char**>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(char*)));
    if (argv == nullptr) return -1;
    const char* at = arguments;
    for (int i = 0; i < count; ++i) {
        argv[i] = const_cast<char*>(at);
        at += std::strlen(at) + 1;
    }
    setenv("LC_ALL", locale, 1);
    const int status = grix_main(count, argv);
    std::free(argv);
    return status;
}

// grix-view's reading of one output file: name gives its kind by the
// extension, as on grix-view's command line; width is a sprite's (-w), 0
// for the others. Returns grix-view's status; on 0 the picture's fields
// below hold the result until the next call.
EMSCRIPTEN_KEEPALIVE int grix_web_decode(const unsigned char* bytes, std::size_t count, const char* name,
                                         std::int32_t width) {
    g_picture = Picture{};
    return decode_picture(bytes, count, kind_from_name(name), width, &g_picture);
}

EMSCRIPTEN_KEEPALIVE std::int32_t grix_web_picture_width() { return g_picture.width; }

EMSCRIPTEN_KEEPALIVE std::int32_t grix_web_picture_height() { return g_picture.height; }

// One byte a pixel, top row first: 0 white to 3 black, 4 transparent.
EMSCRIPTEN_KEEPALIVE const unsigned char* grix_web_picture_pixels() { return g_picture.pixels.bytes(); }

EMSCRIPTEN_KEEPALIVE void grix_web_picture_release() { g_picture = Picture{}; }

}  // extern "C"
