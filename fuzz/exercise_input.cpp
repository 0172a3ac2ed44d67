#include "exercise_input.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "batch/convert_image.h"
#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/file_formats.h"
#include "common/limits.h"
#include "common/standard_streams.h"
#include "common/status.h"
#include "input/picture_input.h"
#include "input/picture_start.h"
#include "output/source_text.h"

namespace {

// What keep_tail carries from call to call: enough to check how a text ends without storing the
// text.
struct TextTail {
    std::size_t total;
    char last[4];
};

// The window moves on by one for each byte, so it does not matter how the writer splits the text:
// a piece ending in "};\r" and then a lone "\n" still leave "};\r\n" in last.
bool keep_tail(void* context, const char* bytes, std::size_t count) {
    auto* tail = static_cast<TextTail*>(context);
    for (std::size_t i = 0; i < count; ++i) {
        // Source and target overlap by two bytes, which memmove allows and memcpy does not.
        std::memmove(tail->last, tail->last + 1, 3);
        tail->last[3] = bytes[i];
    }
    tail->total += count;
    return true;
}

// Least significant byte first, whatever the host's own order. The casts come before the shifts,
// so a top byte of 0x80 or more is not shifted into the sign of an int.
std::uint32_t read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The closed list of what convert_image may return. A status added to the conversion must be added
// here too, or the callers report it as a broken promise.
bool status_known(Status status) {
    switch (status) {
        case STATUS_OK:
        case STATUS_BAD_WIDTH_1BIT:
        case STATUS_BAD_WIDTH_2BIT:
        case STATUS_NOT_ICON_SIZE:
        case STATUS_BAD_DEPTH:
        case STATUS_NO_MEMORY:
        case STATUS_CANNOT_READ:
        case STATUS_TOO_LARGE:
            return true;
        default:
            return false;
    }
}

// Every failure is explained, and only a success has warnings, each with
// values its text can show.
const char* check_facts(Status status, const Diagnosis& diagnosis, const ConvertWarnings& warnings, bool by_colour) {
    if (status != STATUS_OK && diagnosis.fact == Fact::none) return "a failure without its facts";
    // A request of no bytes never fails: the stage that failed did not say what it asked for.
    if (diagnosis.fact == Fact::no_memory && diagnosis.values[0] <= 0) return "a memory failure of no bytes";
    if (status == STATUS_OK && diagnosis.fact != Fact::none) return "a success with a failure's facts";
    if (warnings.count < 0 || warnings.count > MAX_WARNINGS) return "a warning count out of range";
    if (status != STATUS_OK && warnings.count != 0) return "warnings of a failed conversion";
    for (int i = 0; i < warnings.count; ++i) {
        const Diagnosis& w = warnings.items[i];
        switch (w.fact) {
            case Fact::palette_not_light_to_dark:
            case Fact::palette_not_dark_to_light:
            case Fact::palette_out_of_order:
                if (by_colour) return "a palette order warning under -c";
                for (std::int64_t value : w.values) {
                    if (value < -1 || value > 255) return "a palette warning's luminance out of range";
                }
                break;
            case Fact::high_indices:
            case Fact::high_indices_1bit:
            case Fact::high_indices_1bit_reversed:
            case Fact::transparent_pixels:
            case Fact::transparent_pixels_1bit:
                if (w.values[0] <= 0 || w.values[1] < 0 || w.values[2] < 0) return "a count or a place out of range";
                if (by_colour != (w.fact == Fact::transparent_pixels || w.fact == Fact::transparent_pixels_1bit)) {
                    return "pixels without a level named for the other way of reading";
                }
                break;
            case Fact::colours_ranked:
            case Fact::colours_ranked_close:
                if (!by_colour) return "ranked colours without -c";
                if ((w.fact == Fact::colours_ranked_close) != (w.colour_count == 2)) {
                    return "close ranked colours without the two of them";
                }
                if (w.values[0] < 0) return "a ranking without a colour";
                for (int k = 0; k < 4; ++k) {
                    if (w.values[k] < -1 || (w.values[k] >> 24) > 3) return "a ranked colour's level out of range";
                    if (k > 0 && w.values[k] >= 0 && w.values[k - 1] < 0) return "a gap in the ranked colours";
                }
                break;
            case Fact::empty_picture:
            case Fact::empty_picture_source:
                if (w.values[0] > 0 && w.values[1] > 0) return "a picture with pixels said to be empty";
                break;
            default:
                return "a warning of a fact that is no warning";
        }
    }
    return nullptr;
}

// The container's own promises about the bytes it returns.
const char* check_container(std::uint8_t mode, const Buffer& out) {
    // Icons and sprites carry no header, so both modes return before the header checks below.
    if (mode == 4) return out.size() == ICON_BYTES ? nullptr : "an icon is not 256 bytes";
    if (mode == 5) return out.size() % TILE_BYTES == 0 ? nullptr : "a sprite is not whole 24-byte tiles";
    // Guards the reads of header fields below, and keeps the subtraction of the header's size from
    // wrapping round.
    if (out.size() < PGD_HEADER_BYTES) return "a .pgd is shorter than its header";
    if (std::memcmp(out.bytes(), PGD_TAG, PGD_TAG_BYTES) != 0) return "a .pgd lacks its signature";
    if (read32(out.bytes() + PGD_FILE_SIZE_AT) != out.size()) return "file_size is not the byte count";
    if (read32(out.bytes() + PGD_DATA_SIZE_AT) != out.size() - PGD_HEADER_BYTES) {
        return "data_size is not the bytes behind the header";
    }
    // Only modes 1 to 3 get here: mode 1 stores one bit a pixel, the others two, and mode 3 alone
    // has a mask.
    if (out.bytes()[PGD_BITS_AT] != (mode == 1 ? 1 : 2) || out.bytes()[PGD_MASK_AT] != (mode == 3 ? 1 : 0)) {
        return "bits_per_pixel or has_mask do not match the mode";
    }
    return nullptr;
}

const char* check_text(const Buffer& out) {
    const auto count = static_cast<std::int32_t>(out.size());
    for (OutputForm form : {OutputForm::source_decimal, OutputForm::source_hexadecimal}) {
        // Fresh for each form, so that the ending of the decimal text cannot pass for that of the
        // hexadecimal one.
        TextTail tail{0, {0, 0, 0, 0}};
        if (!format_source_text("fuzz", ".pgd", out.bytes(), count, form, keep_tail, &tail)) {
            return "the C text refused a sink that takes everything";
        }
        if (tail.total < 4 || std::memcmp(tail.last, "};\r\n", 4) != 0) {
            return "the C text does not close its array";
        }
    }
    return nullptr;
}

// The value plane of mode 3 is mode 2's data (an index of 4 or more is
// value 0 in both), and an icon is mode 2's data without the header.
const char* check_across_modes(const Buffer (&out)[6][2], const Status (&status)[6][2]) {
    for (int order = 0; order <= 1; ++order) {
        if (status[2][order] != STATUS_OK) continue;
        const Buffer& plane = out[2][order];
        // Cannot wrap: check_container has already held each successful mode 2 output to at least
        // a header.
        const std::size_t size = plane.size() - PGD_HEADER_BYTES;
        const unsigned char* values = plane.bytes() + PGD_HEADER_BYTES;
        const Buffer& masked = out[3][order];
        // Only the front of mode 3's data is compared, because its mask makes it longer. The size
        // test comes first so that memcmp stays inside the buffer.
        if (status[3][order] == STATUS_OK &&
            (masked.size() < plane.size() || std::memcmp(masked.bytes() + PGD_HEADER_BYTES, values, size) != 0)) {
            return "mode 3's value plane is not mode 2's data";
        }
        const Buffer& icon = out[4][order];
        if (status[4][order] == STATUS_OK && (icon.size() != size || std::memcmp(icon.bytes(), values, size) != 0)) {
            return "the icon is not mode 2's data";
        }
        if (status[1][order] == STATUS_OK && order == 1 && status[1][0] == STATUS_OK) {
            // Every bit of a 1-bit picture is a pixel, and order 1 inverts them all.
            for (std::size_t i = PGD_HEADER_BYTES; i < out[1][1].size(); ++i) {
                // For example 0x5A and 0xA5 give 0xFF. The loop starts behind the header, whose
                // bytes are not inverted.
                if ((out[1][1].bytes()[i] ^ out[1][0].bytes()[i]) != 0xFF) return "order 1 is not order 0 inverted";
            }
        }
    }
    // Order 0 stands for both, since run_all has already shown that the order leaves the status
    // alone. Running out of memory is excused, as it can strike one conversion and not the other.
    if (status[4][0] == STATUS_OK && status[2][0] != STATUS_OK && status[2][0] != STATUS_NO_MEMORY) {
        return "an icon that mode 2 refuses";
    }
    return nullptr;
}

// The bytes of a conversion, for the checks of one picture: an animation's
// frames are alike in every check, and its first stands for them.
const char* take_output(Status got, ConvertedImage* converted, Buffer* out) {
    *out = std::move(converted->bytes);
    if (got != STATUS_OK || !converted->animation.animated) return nullptr;
    if (converted->frame_count == 0 || out->size() != converted->frame_count * frame_bytes(*converted)) {
        return "an animation's frames are not whole";
    }
    Buffer first;
    if (buffer_copy({out->bytes(), frame_bytes(*converted)}, &first) != STATUS_OK) {
        *out = Buffer{};
        return nullptr;
    }
    *out = std::move(first);
    return nullptr;
}

// Every conversion of the input, by its indices or by its colours (-c),
// checked stage by stage.
const char* run_all(const unsigned char* data, std::size_t size, bool by_colour, Buffer (&out)[6][2],
                    Status (&status)[6][2]) {
    for (std::uint8_t mode = 1; mode <= 5; ++mode) {
        for (std::uint8_t order = 0; order <= 1; ++order) {
            ConvertOptions options{};
            options.mode = static_cast<Mode>(mode);
            options.palette_order = static_cast<PaletteOrder>(order);
            options.by_colour = by_colour;
            Buffer file;
            if (buffer_copy({data, size}, &file) != STATUS_OK) return nullptr;  // nothing to test
            Buffer& result = out[mode][order];
            Diagnosis diagnosis;
            ConvertReport report;
            ConvertedImage converted;
            const Status got = convert_image(options, std::move(file), &converted, &diagnosis, &report);
            if (const char* broken = take_output(got, &converted, &result)) return broken;
            status[mode][order] = got;
            if (!status_known(got)) return "convert_image returned a status it may not";
            if (const char* broken = check_facts(got, diagnosis, report.warnings, by_colour)) return broken;
            if (got != STATUS_OK && (result.bytes() != nullptr || result.size() != 0)) {
                return "a failed conversion returned output";
            }
            if (order == 1 && got != status[mode][0]) return "the palette order changed the status";
            if (got != STATUS_OK) continue;
            if (const char* broken = check_container(mode, result)) return broken;
            if (const char* broken = check_text(result)) return broken;
        }
    }
    return check_across_modes(out, status);
}

// Dithering, by one method the input picks: it refuses no colours, so it
// converts whatever -c converts and may convert what -c refuses as colours;
// and -r changes none of its bytes, since the colours decide (but for the
// transparent pixels of the 1-bit mode, which count as set and which -r
// turns, as without dithering).
const char* run_dithered(const unsigned char* data, std::size_t size, const Status (&by_colour)[6][2]) {
    constexpr DitherMethod kMethods[] = {DitherMethod::nearest, DitherMethod::ordered, DitherMethod::ordered8,
                                         DitherMethod::floyd_steinberg, DitherMethod::atkinson};
    const DitherMethod method = kMethods[size % 5];
    for (std::uint8_t mode = 1; mode <= 5; ++mode) {
        Buffer out[2];
        Status got[2] = {};
        bool turned_by_order = false;  // transparent pixels of the 1-bit mode, which -r turns
        for (std::uint8_t order = 0; order <= 1; ++order) {
            ConvertOptions options{};
            options.mode = static_cast<Mode>(mode);
            options.palette_order = static_cast<PaletteOrder>(order);
            options.by_colour = true;
            options.dither = method;
            Buffer file;
            if (buffer_copy({data, size}, &file) != STATUS_OK) return nullptr;
            Diagnosis diagnosis;
            ConvertReport report;
            ConvertedImage converted;
            got[order] = convert_image(options, std::move(file), &converted, &diagnosis, &report);
            if (const char* broken = take_output(got[order], &converted, &out[order])) return broken;
            if (!status_known(got[order])) return "convert_image returned a status it may not";
            if (const char* broken = check_facts(got[order], diagnosis, report.warnings, true)) return broken;
            for (int i = 0; i < report.warnings.count; ++i) {
                turned_by_order = turned_by_order || report.warnings.items[i].fact == Fact::transparent_pixels_1bit;
            }
            if (got[order] != STATUS_OK) continue;
            if (const char* broken = check_container(mode, out[order])) return broken;
        }
        const Status plain = by_colour[mode][0];
        if (got[0] == STATUS_NO_MEMORY || plain == STATUS_NO_MEMORY) continue;
        if (got[0] != plain && !(plain == STATUS_BAD_DEPTH && got[0] == STATUS_OK)) {
            return "dithering changed a status other than a refusal of colours";
        }
        if (got[1] != got[0]) return "the palette order changed the status under dithering";
        // A sprite of no pixels has no bytes at all.
        if (got[0] == STATUS_OK && !turned_by_order && (out[0].size() != out[1].size() ||
                                    (out[0].size() != 0 && std::memcmp(out[0].bytes(), out[1].bytes(), out[0].size()) != 0))) {
            return "the palette order changed the bytes of a dithered picture";
        }
    }
    return nullptr;
}

// The input as standard input delivers it: in pieces of a size the input
// picks, its first bytes judged as they come, under a mode and a pixel
// budget the input picks too.
struct Pieces {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
    std::size_t piece;
};

std::int64_t next_piece(void* context, unsigned char* bytes, std::size_t count) {
    Pieces* p = static_cast<Pieces*>(context);
    std::size_t n = p->size - p->at;
    if (n > p->piece) n = p->piece;
    if (n > count) n = count;
    if (n > 0) std::memcpy(bytes, p->data + p->at, n);
    p->at += n;
    return static_cast<std::int64_t>(n);
}

struct StreamJudge {
    ConvertOptions options;
    PictureStart start;
};

Status judge_piece(void* context, std::span<const unsigned char> bytes, Diagnosis* diagnosis) {
    StreamJudge* judge = static_cast<StreamJudge*>(context);
    return check_picture_start(bytes, judge->options, &judge->start, diagnosis);
}

// A stream read to its end holds every byte of the input; one refused on
// the way is refused as the file of all its bytes is, by the same status
// and fact, for its first bytes decide only what the whole file would.
const char* run_streamed(const unsigned char* data, std::size_t size) {
    if (size == 0) return nullptr;
    StreamJudge judge;
    judge.options.mode = static_cast<Mode>(1 + data[size - 1] % 5);
    judge.options.max_pixels = data[size - 1] % 3 == 0 ? 4096 : DEFAULT_MAX_PIXELS;
    Pieces pieces{data, size, 0, 1 + std::size_t{data[0]} * 16};
    const StreamCheck check{&judge, judge_piece};
    Buffer bytes;
    std::size_t length = 0;
    Diagnosis streamed;
    const Status got = read_bounded_stream(ByteStream{&pieces, next_piece}, LIMITS.whole_read_bytes, &check, &bytes,
                                           &length, &streamed);
    if (got == STATUS_OK) {
        if (length != size || std::memcmp(bytes.bytes(), data, size) != 0) return "the stream's bytes are not the input's";
        return nullptr;
    }
    if (got == STATUS_NO_MEMORY) return nullptr;
    if (streamed.fact == Fact::standard_input_too_large) {
        return size > LIMITS.whole_read_bytes ? nullptr : "a stream within the bound refused as too long";
    }
    PicturePlan plan;
    Diagnosis whole;
    const Status file = plan_picture(memory_source({data, size}), judge.options, &plan, &whole);
    if (got != file || streamed.fact != whole.fact) return "a stream refused otherwise than the file of its bytes";
    return nullptr;
}

// The picture as a sheet of cells of 8 x 8, with and without --skip-empty
// in every mode, by indices and by colours: leaving cells out changes no
// status and no byte, only which frames are kept, and a warning is only of
// a cell that is kept.
const char* run_sheets(const unsigned char* data, std::size_t size) {
    for (bool colours : {false, true}) {
        for (std::uint8_t mode = 1; mode <= 5; ++mode) {
            Status got[2] = {};
            ConvertedImage converted[2];
            for (int skip = 0; skip <= 1; ++skip) {
                ConvertOptions options{};
                options.mode = static_cast<Mode>(mode);
                options.by_colour = colours;
                options.sheet.cell_width = options.sheet.cell_height = 8;
                options.sheet.skip_empty = skip == 1;
                Buffer file;
                if (buffer_copy({data, size}, &file) != STATUS_OK) return nullptr;
                Diagnosis diagnosis;
                ConvertReport report;
                got[skip] = convert_image(options, std::move(file), &converted[skip], &diagnosis, &report);
                // An animation's frames are its cells already.
                if (got[skip] == STATUS_BAD_OPTION && diagnosis.fact == Fact::sheet_of_animation) continue;
                if (!status_known(got[skip])) return "a sheet's conversion returned a status it may not";
                if (const char* broken = check_facts(got[skip], diagnosis, report.warnings, colours)) return broken;
                if (got[skip] != STATUS_OK) continue;
                const ConvertedImage& image = converted[skip];
                if (!image.sheet || image.frame_count == 0 || image.kept.size() != image.frame_count) {
                    return "a sheet without its frames";
                }
                if (skip == 0 && kept_frame_count(image) != image.frame_count) return "a frame left out without --skip-empty";
                for (int i = 0; i < report.warnings.count; ++i) {
                    const std::int64_t cell = report.warnings.items[i].cell;
                    if (cell < 0) continue;
                    if (cell >= image.frame_count) return "a warning of a cell past the grid";
                    if (!frame_kept(image, static_cast<std::uint32_t>(cell))) return "a warning of a cell left out";
                }
            }
            if (got[0] == STATUS_NO_MEMORY || got[1] == STATUS_NO_MEMORY) continue;
            if (got[0] != got[1]) return "--skip-empty changed the status";
            if (got[0] != STATUS_OK) continue;
            const Buffer& all = converted[0].bytes;
            const Buffer& kept = converted[1].bytes;
            if (all.size() != kept.size() || (all.size() != 0 && std::memcmp(all.bytes(), kept.bytes(), all.size()) != 0)) {
                return "--skip-empty changed the bytes of the frames";
            }
        }
    }
    return nullptr;
}

}  // namespace

const char* exercise_input(const unsigned char* data, std::size_t size) {
    if (const char* broken = run_sheets(data, size)) return broken;
    Status by_colour[6][2] = {};
    for (bool colours : {false, true}) {
        Buffer out[6][2];
        Status status[6][2] = {};
        if (const char* broken = run_all(data, size, colours, out, status)) return broken;
        if (colours) std::memcpy(by_colour, status, sizeof status);
    }
    if (const char* broken = run_dithered(data, size, by_colour)) return broken;
    return run_streamed(data, size);
}
