#include "input/gif_reader.h"

#include <gif_lib.h>

#include <cstdint>
#include <cstring>

#include "common/buffer.h"
#include "common/limits.h"

namespace {

// The longest string an LZW code stands for is one entry of a 4096-entry
// table, and no code is shorter than two bits: a byte of data never gives
// more pixels than this. A frame whose data is shorter than its pixels over
// this is cut short or lying, and is refused before it is decoded.
constexpr std::uint64_t kLzwMostPixelsPerByte = 4096 * 4;

// giflib asks for a few bytes at a time (a block's length, then its 255
// bytes at most): a file read through the system is read a window of this
// many bytes at once, so that an ask is not a system call.
constexpr std::size_t kReadWindow = 16 * 1024;

constexpr int kExtensionGraphicsControl = 0xF9;
constexpr int kExtensionApplication = 0xFF;

// giflib reads the file through this.
struct Reader {
    const PictureSource* source = nullptr;
    std::uint64_t at = 0;
    bool ended = false;   // asked for bytes past the end
    bool failed = false;  // the system could not read them
    // Of a file read through the system: the bytes from window_start on.
    Buffer window;
    std::uint64_t window_start = 0;
    std::size_t window_bytes = 0;
};

// Copies count bytes from the reader's place out of its window, reading the
// next window where it runs out.
bool read_through_window(Reader* reader, unsigned char* out, std::size_t count) {
    const PictureSource& source = *reader->source;
    while (count > 0) {
        if (reader->at < reader->window_start || reader->at - reader->window_start >= reader->window_bytes) {
            const std::uint64_t left = source.size - reader->at;
            const std::size_t fill = left < reader->window.size() ? static_cast<std::size_t>(left)
                                                                   : reader->window.size();
            Status status = Status::ok;
            if (source_bytes(source, reader->at, fill, reader->window.bytes(), &status, nullptr) == nullptr) {
                return false;
            }
            reader->window_start = reader->at;
            reader->window_bytes = fill;
        }
        const std::size_t offset = static_cast<std::size_t>(reader->at - reader->window_start);
        const std::size_t piece = count < reader->window_bytes - offset ? count : reader->window_bytes - offset;
        std::memcpy(out, reader->window.bytes() + offset, piece);
        out += piece;
        count -= piece;
        reader->at += piece;
    }
    return true;
}

int read_source(GifFileType* gif, GifByteType* out, int length) {
    Reader* reader = static_cast<Reader*>(gif->UserData);
    if (length <= 0) return 0;
    std::uint64_t count = static_cast<std::uint64_t>(length);
    const std::uint64_t left = reader->source->size - reader->at;
    if (count > left) {
        count = left;
        reader->ended = true;
    }
    if (count == 0) return 0;
    if (reader->window.size() > 0) {
        if (!read_through_window(reader, out, static_cast<std::size_t>(count))) {
            reader->failed = true;
            return 0;
        }
        return static_cast<int>(count);
    }
    Status status = Status::ok;
    const unsigned char* bytes =
        source_bytes(*reader->source, reader->at, static_cast<std::size_t>(count), out, &status, nullptr);
    if (bytes == nullptr) {
        reader->failed = true;
        return 0;
    }
    if (bytes != out) std::memcpy(out, bytes, static_cast<std::size_t>(count));
    reader->at += count;
    return static_cast<int>(count);
}

struct GifFile {
    GifFileType* gif = nullptr;
    GifFile() = default;
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;
    ~GifFile() {
        int error = 0;
        if (gif != nullptr) DGifCloseFile(gif, &error);
    }
};

Status fail_giflib(const Reader& reader, int code, Diagnosis* diagnosis) {
    if (code == D_GIF_ERR_NOT_ENOUGH_MEM) {
        diagnose(diagnosis, Fact::no_memory, 0);
        return Status::no_memory;
    }
    diagnose(diagnosis, Fact::gif_unreadable, code);
    if (reader.failed) {
        diagnosis_set_text(diagnosis, "the file cannot be read");
    } else if (reader.ended || code == D_GIF_ERR_EOF_TOO_SOON) {
        diagnosis_set_text(diagnosis, "the file ends early");
    } else {
        const char* reason = GifErrorString(code);
        diagnosis_set_text(diagnosis, reason != nullptr ? reason : "giflib cannot read it");
    }
    return Status::cannot_read;
}

Status open_gif(const PictureSource& source, Reader* reader, GifFile* file, Diagnosis* diagnosis) {
    *reader = Reader{};
    reader->source = &source;
    if (source.memory == nullptr && source.size > 0) {
        const std::size_t bytes = source.size < kReadWindow ? static_cast<std::size_t>(source.size) : kReadWindow;
        const Status status = buffer_obtain(bytes, &reader->window);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
            return status;
        }
    }
    int error = 0;
    file->gif = DGifOpen(reader, read_source, &error);
    if (file->gif == nullptr) return fail_giflib(*reader, error, diagnosis);
    return Status::ok;
}

// What the extensions before an image say of it, and of the animation.
struct FrameControl {
    std::uint32_t delay_cs = 0;
    GifDisposal disposal = GifDisposal::none;
    int transparent = NO_TRANSPARENT_COLOR;
};

GifDisposal disposal_of(int mode) {
    switch (mode) {
        case DISPOSE_BACKGROUND: return GifDisposal::background;
        case DISPOSE_PREVIOUS: return GifDisposal::previous;
        default: return GifDisposal::none;
    }
}

// Reads an extension whole: a graphics control block sets the next frame's
// control; a looping application block sets the loop count.
Status read_extension(GifFile* file, const Reader& reader, FrameControl* control, std::int32_t* loop_count,
                      Diagnosis* diagnosis) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(file->gif, &code, &block) == GIF_ERROR) {
        return fail_giflib(reader, file->gif->Error, diagnosis);
    }
    bool looping = false;
    bool first = true;
    while (block != nullptr) {
        // block[0] is the sub-block's length, its bytes follow.
        if (code == kExtensionGraphicsControl && first) {
            GraphicsControlBlock gcb{};
            if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
                control->delay_cs = static_cast<std::uint32_t>(gcb.DelayTime);
                control->disposal = disposal_of(gcb.DisposalMode);
                control->transparent = gcb.TransparentColor;
            }
        } else if (code == kExtensionApplication && first) {
            looping = block[0] == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                         std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
        } else if (looping && block[0] >= 3 && block[1] == 1) {
            *loop_count = block[2] | (block[3] << 8);
        }
        first = false;
        if (DGifGetExtensionNext(file->gif, &block) == GIF_ERROR) {
            return fail_giflib(reader, file->gif->Error, diagnosis);
        }
    }
    return Status::ok;
}

// The colours a frame takes, as it will be composited.
struct FrameColours {
    const ColorMapObject* table = nullptr;
    int transparent = NO_TRANSPARENT_COLOR;
};

// Where the survey keeps the one palette of the frames.
struct PaletteSurvey {
    bool seen = false;
    int count = 0;
    GifColorType colours[256]{};
    int transparent = NO_TRANSPARENT_COLOR;
};

void judge_palette(const FrameColours& colours, std::uint32_t frame, PaletteSurvey* palette,
                   Diagnosis* not_by_index) {
    if (not_by_index->fact != Fact::none) return;
    const ColorMapObject* table = colours.table;
    const int count = table->ColorCount < 256 ? table->ColorCount : 256;
    if (!palette->seen) {
        palette->seen = true;
        palette->count = count;
        std::memcpy(palette->colours, table->Colors, sizeof(GifColorType) * static_cast<std::size_t>(count));
        palette->transparent = colours.transparent;
        return;
    }
    if (count != palette->count ||
        std::memcmp(palette->colours, table->Colors, sizeof(GifColorType) * static_cast<std::size_t>(count)) != 0) {
        diagnose(not_by_index, Fact::gif_palettes_differ, frame);
    } else if (colours.transparent != palette->transparent) {
        diagnose(not_by_index, Fact::gif_transparency_differs, frame);
    }
}

// Steps over a frame's compressed data, counting its bytes.
Status skip_frame_data(GifFile* file, const Reader& reader, std::uint64_t* bytes, Diagnosis* diagnosis) {
    int code_size = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(file->gif, &code_size, &block) == GIF_ERROR) {
        return fail_giflib(reader, file->gif->Error, diagnosis);
    }
    *bytes = 0;
    while (block != nullptr) {
        *bytes += block[0];
        if (DGifGetCodeNext(file->gif, &block) == GIF_ERROR) {
            return fail_giflib(reader, file->gif->Error, diagnosis);
        }
    }
    return Status::ok;
}

// The frame giflib has just read the descriptor of: its colours, and each
// limit on it.
Status check_frame(const GifFileType* gif, std::uint32_t frame, std::uint64_t max_pixels, FrameColours* colours,
                   Diagnosis* diagnosis) {
    const GifImageDesc& image = gif->Image;
    colours->table = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
    if (colours->table == nullptr || colours->table->Colors == nullptr) {
        diagnose(diagnosis, Fact::gif_no_colour_table, frame);
        return Status::cannot_read;
    }
    const std::uint64_t pixels = std::uint64_t(image.Width) * std::uint64_t(image.Height);
    if (pixels > max_pixels) {
        diagnose(diagnosis, Fact::gif_frame_too_large, frame, image.Width, image.Height,
                 static_cast<std::int64_t>(max_pixels));
        return Status::too_large;
    }
    return Status::ok;
}

// Counts the next frame against the limits of the whole animation.
Status count_frame(const GifAnimation& animation, std::uint64_t max_pixels, Diagnosis* diagnosis) {
    const std::uint64_t frames = std::uint64_t{animation.frame_count} + 1;
    if (frames > LIMITS.animation_frames) {
        diagnose(diagnosis, Fact::gif_too_many_frames, static_cast<std::int64_t>(LIMITS.animation_frames));
        return Status::too_large;
    }
    const std::uint64_t screen = std::uint64_t{animation.width} * animation.height;
    if (screen != 0 && frames > max_pixels / screen) {
        diagnose(diagnosis, Fact::animation_over_budget, animation.width, animation.height,
                 static_cast<std::int64_t>(frames), static_cast<std::int64_t>(max_pixels));
        return Status::too_large;
    }
    return Status::ok;
}

Status survey(const PictureSource& source, std::uint64_t max_pixels, GifAnimation* animation,
              PaletteSurvey* palette, Diagnosis* diagnosis) {
    *animation = GifAnimation{};
    Reader reader;
    GifFile file;
    Status status = open_gif(source, &reader, &file, diagnosis);
    if (status != Status::ok) return status;
    GifFileType* gif = file.gif;
    animation->width = static_cast<std::uint32_t>(gif->SWidth);
    animation->height = static_cast<std::uint32_t>(gif->SHeight);
    FrameControl control;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return fail_giflib(reader, gif->Error, diagnosis);
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            status = read_extension(&file, reader, &control, &animation->loop_count, diagnosis);
            if (status != Status::ok) return status;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        status = count_frame(*animation, max_pixels, diagnosis);
        if (status != Status::ok) return status;
        if (DGifGetImageHeader(gif) == GIF_ERROR) return fail_giflib(reader, gif->Error, diagnosis);
        const std::uint32_t frame = animation->frame_count;
        FrameColours colours;
        status = check_frame(gif, frame, max_pixels, &colours, diagnosis);
        if (status != Status::ok) return status;
        colours.transparent = control.transparent;
        judge_palette(colours, frame, palette, &animation->not_by_index);
        std::uint64_t data_bytes = 0;
        status = skip_frame_data(&file, reader, &data_bytes, diagnosis);
        if (status != Status::ok) return status;
        const std::uint64_t pixels = std::uint64_t(gif->Image.Width) * std::uint64_t(gif->Image.Height);
        if (pixels > data_bytes * kLzwMostPixelsPerByte) {
            diagnose(diagnosis, Fact::gif_frame_data_short, frame, static_cast<std::int64_t>(data_bytes),
                     static_cast<std::int64_t>(pixels));
            return Status::cannot_read;
        }
        ++animation->frame_count;
        control = FrameControl{};
    }
    if (animation->frame_count == 0) {
        diagnose(diagnosis, Fact::gif_no_frames);
        return Status::cannot_read;
    }
    if (animation->not_by_index.fact == Fact::none && palette->transparent == NO_TRANSPARENT_COLOR &&
        palette->count >= 256) {
        diagnose(&animation->not_by_index, Fact::gif_no_transparent_index);
    }
    return Status::ok;
}

// The screen as it is shown, and what a frame of disposal "previous" goes
// back to.
struct Screen {
    std::uint32_t width;
    std::uint32_t height;
    std::size_t pixel_bytes;  // 1 an index, 4 an RGBA pixel
    unsigned char clear[4];   // a transparent pixel
    Buffer shown;
    Buffer saved;
    Buffer row;  // one row of the frame, as giflib decodes it
};

void clear_rectangle(Screen* screen, std::uint32_t left, std::uint32_t top, std::uint32_t right,
                     std::uint32_t bottom) {
    for (std::uint32_t y = top; y < bottom; ++y) {
        unsigned char* out = screen->shown.bytes() + (std::size_t{y} * screen->width + left) * screen->pixel_bytes;
        for (std::uint32_t x = left; x < right; ++x, out += screen->pixel_bytes) {
            std::memcpy(out, screen->clear, screen->pixel_bytes);
        }
    }
}

// The row of the file's order i of an interlaced frame of height rows: the
// rows of every eighth from 0, every eighth from 4, every fourth from 2,
// then every second from 1.
std::uint32_t interlaced_row(std::uint32_t i, std::uint32_t height) {
    const std::uint32_t pass1 = (height + 7) / 8;
    const std::uint32_t pass2 = (height + 3) / 8;
    const std::uint32_t pass3 = (height + 1) / 4;
    if (i < pass1) return i * 8;
    i -= pass1;
    if (i < pass2) return 4 + i * 8;
    i -= pass2;
    if (i < pass3) return 2 + i * 4;
    i -= pass3;
    return 1 + i * 2;
}

struct Decoding {
    const GifAnimation* animation;
    RowPixels kind;
    const GifFrameSink* sink;
    std::uint64_t max_pixels;  // checked again: a file read in pieces may change between the passes
    PaletteColour palette[MAX_PALETTE_ENTRIES + 1]{};
    std::uint16_t palette_count = 0;
    Screen screen{};
};

Status decode_frame(GifFile* file, const Reader& reader, Decoding* decoding, std::uint32_t number,
                    const FrameControl& control, Diagnosis* diagnosis) {
    GifFileType* gif = file->gif;
    FrameColours colours;
    Status status = check_frame(gif, number, decoding->max_pixels, &colours, diagnosis);
    if (status != Status::ok) return status;
    Screen& screen = decoding->screen;
    const GifImageDesc& image = gif->Image;
    const std::uint32_t width = static_cast<std::uint32_t>(image.Width);
    const std::uint32_t height = static_cast<std::uint32_t>(image.Height);
    const std::uint64_t left = static_cast<std::uint32_t>(image.Left);
    const std::uint64_t top = static_cast<std::uint32_t>(image.Top);
    const std::uint32_t right = static_cast<std::uint32_t>(left + width < screen.width ? left + width : screen.width);
    const std::uint32_t bottom =
        static_cast<std::uint32_t>(top + height < screen.height ? top + height : screen.height);
    if (control.disposal == GifDisposal::previous && screen.shown.size() > 0) {
        std::memcpy(screen.saved.bytes(), screen.shown.bytes(), screen.shown.size());
    }
    if (screen.row.size() < width) {
        status = buffer_obtain(width, &screen.row);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, width);
            return status;
        }
    }
    const ColorMapObject* table = colours.table;
    const int transparent = control.transparent;
    // By colour, each index's pixel once for the frame: the table's colour,
    // opaque black past its entries.
    unsigned char rgba[256][4];
    if (decoding->kind != RowPixels::indices) {
        for (int index = 0; index < 256; ++index) {
            const bool listed = index < table->ColorCount;
            rgba[index][0] = listed ? table->Colors[index].Red : 0;
            rgba[index][1] = listed ? table->Colors[index].Green : 0;
            rgba[index][2] = listed ? table->Colors[index].Blue : 0;
            rgba[index][3] = 255;
        }
    }
    if (width == 0 || height == 0) {
        // giflib steps over a frame's data once its last row is read; a
        // frame of no rows has none to read, so its data is skipped here.
        std::uint64_t ignored = 0;
        status = skip_frame_data(file, reader, &ignored, diagnosis);
        if (status != Status::ok) return status;
    }
    const std::uint32_t rows = width == 0 ? 0 : height;
    for (std::uint32_t i = 0; i < rows; ++i) {
        if (DGifGetLine(gif, screen.row.bytes(), static_cast<int>(width)) == GIF_ERROR) {
            return fail_giflib(reader, gif->Error, diagnosis);
        }
        const std::uint64_t y = top + (image.Interlace ? interlaced_row(i, height) : i);
        if (y >= screen.height || left >= screen.width) continue;
        const unsigned char* in = screen.row.bytes();
        unsigned char* out = screen.shown.bytes() + (y * screen.width + left) * screen.pixel_bytes;
        const auto count = static_cast<std::size_t>(right - left);
        if (decoding->kind == RowPixels::indices && transparent == NO_TRANSPARENT_COLOR) {
            std::memcpy(out, in, count);
            continue;
        }
        for (std::size_t x = 0; x < count; ++x, out += screen.pixel_bytes) {
            const int index = in[x];
            if (index == transparent) continue;
            if (decoding->kind == RowPixels::indices) {
                *out = static_cast<unsigned char>(index);
            } else {
                std::memcpy(out, rgba[index], 4);
            }
        }
    }
    GifFrame frame;
    frame.number = number;
    frame.delay_cs = control.delay_cs;
    frame.disposal = control.disposal;
    frame.pixels = screen.shown.bytes();
    if (decoding->kind == RowPixels::indices) {
        frame.palette = decoding->palette;
        frame.palette_count = decoding->palette_count;
    }
    status = decoding->sink->frame(decoding->sink->context, *decoding->animation, frame);
    if (status != Status::ok) return status;
    if (control.disposal == GifDisposal::background && left < right && top < bottom) {
        clear_rectangle(&screen, static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top), right, bottom);
    } else if (control.disposal == GifDisposal::previous && screen.shown.size() > 0) {
        std::memcpy(screen.shown.bytes(), screen.saved.bytes(), screen.shown.size());
    }
    return Status::ok;
}

// The palette every frame is handed over with, and the index of the
// screen's transparent pixels.
void set_palette(const PaletteSurvey& survey, Decoding* decoding) {
    for (int i = 0; i < survey.count; ++i) {
        const GifColorType& colour = survey.colours[i];
        decoding->palette[i] = PaletteColour{colour.Red, colour.Green, colour.Blue, 255};
    }
    decoding->palette_count = static_cast<std::uint16_t>(survey.count);
    int clear = survey.transparent;
    if (clear == NO_TRANSPARENT_COLOR) clear = survey.count;
    // A transparent index past the table gets the entries up to it, black
    // as a missing entry is, so that the palette holds every index the
    // screen can show.
    for (int i = survey.count; i <= clear; ++i) decoding->palette[i] = PaletteColour{0, 0, 0, 255};
    if (clear >= survey.count) decoding->palette_count = static_cast<std::uint16_t>(clear + 1);
    decoding->palette[clear].alpha = 0;
    decoding->screen.clear[0] = static_cast<unsigned char>(clear);
}

Status obtain_screen(Screen* screen, Diagnosis* diagnosis) {
    // A budget raised past what the address space holds (a 32-bit build)
    // is a request that cannot be met, not a size that wraps.
    const std::uint64_t bytes = std::uint64_t{screen->width} * screen->height * screen->pixel_bytes;
    const Status status = bytes > SIZE_MAX ? Status::no_memory
                                           : buffer_obtain(static_cast<std::size_t>(bytes), &screen->shown);
    if (status != Status::ok) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
    return status;
}

}  // namespace

bool gif_recognise(const unsigned char* first, std::size_t count) {
    return count >= 6 && (std::memcmp(first, "GIF87a", 6) == 0 || std::memcmp(first, "GIF89a", 6) == 0);
}

Status gif_survey(const PictureSource& source, std::uint64_t max_pixels, GifAnimation* animation,
                  Diagnosis* diagnosis) {
    PaletteSurvey palette;
    return survey(source, max_pixels, animation, &palette, diagnosis);
}

Status gif_read_frames(const PictureSource& source, std::uint64_t max_pixels, RowPixels kind,
                       const GifFrameSink& sink, Diagnosis* diagnosis) {
    GifAnimation animation;
    PaletteSurvey palette;
    Status status = survey(source, max_pixels, &animation, &palette, diagnosis);
    if (status != Status::ok) return status;
    if (kind == RowPixels::indices && animation.not_by_index.fact != Fact::none) {
        if (diagnosis != nullptr) *diagnosis = animation.not_by_index;
        return Status::bad_depth;
    }
    Decoding decoding{&animation, kind, &sink, max_pixels};
    Screen& screen = decoding.screen;
    screen.width = animation.width;
    screen.height = animation.height;
    screen.pixel_bytes = kind == RowPixels::indices ? 1 : 4;
    if (kind == RowPixels::indices) set_palette(palette, &decoding);

    Reader reader;
    GifFile file;
    status = open_gif(source, &reader, &file, diagnosis);
    if (status != Status::ok) return status;
    GifFileType* gif = file.gif;
    // The survey read the same bytes; a file that changed since is judged
    // by what it holds now, so its sizes are taken again.
    if (static_cast<std::uint32_t>(gif->SWidth) != animation.width ||
        static_cast<std::uint32_t>(gif->SHeight) != animation.height) {
        diagnose(diagnosis, Fact::gif_unreadable, 0);
        diagnosis_set_text(diagnosis, "the file changed while it was read");
        return Status::cannot_read;
    }
    bool saved_obtained = false;
    status = obtain_screen(&screen, diagnosis);
    if (status != Status::ok) return status;
    clear_rectangle(&screen, 0, 0, screen.width, screen.height);
    FrameControl control;
    std::int32_t loop_count = -1;
    std::uint32_t number = 0;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return fail_giflib(reader, gif->Error, diagnosis);
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            status = read_extension(&file, reader, &control, &loop_count, diagnosis);
            if (status != Status::ok) return status;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (number >= animation.frame_count) break;
        if (DGifGetImageHeader(gif) == GIF_ERROR) return fail_giflib(reader, gif->Error, diagnosis);
        if (control.disposal == GifDisposal::previous && !saved_obtained) {
            status = buffer_obtain(screen.shown.size(), &screen.saved);
            if (status != Status::ok) {
                diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(screen.shown.size()));
                return status;
            }
            saved_obtained = true;
        }
        status = decode_frame(&file, reader, &decoding, number, control, diagnosis);
        if (status != Status::ok) return status;
        ++number;
        control = FrameControl{};
    }
    if (number < animation.frame_count) {
        // Frames the survey counted and the file no longer holds.
        diagnose(diagnosis, Fact::gif_unreadable, 0);
        diagnosis_set_text(diagnosis, "the file changed while it was read");
        return Status::cannot_read;
    }
    return Status::ok;
}
