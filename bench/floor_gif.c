/* The floor of an animated GIF: giflib's own decode of every frame's rows
 * into one frame buffer, and nothing else (no compositing, no colours, no
 * output). Extensions are stepped over.
 *
 *   floor_gif IN.gif
 */
#include <gif_lib.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (gif == NULL) return 1;
    size_t width = (size_t)gif->SWidth;
    unsigned char* frame = malloc(width * (size_t)gif->SHeight + 1);
    if (frame == NULL) return 1;
    int frames = 0;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return 1;
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = NULL;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return 1;
            while (block != NULL) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return 1;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageHeader(gif) == GIF_ERROR) return 1;
        int w = gif->Image.Width;
        int h = gif->Image.Height;
        /* The bench's frames fill the screen; a larger one would not fit. */
        if ((size_t)w > width || h > gif->SHeight) return 1;
        for (int y = 0; y < h; ++y) {
            if (DGifGetLine(gif, frame + (size_t)y * width, w) == GIF_ERROR) return 1;
        }
        ++frames;
    }
    free(frame);
    DGifCloseFile(gif, &error);
    return frames > 0 ? 0 : 1;
}
