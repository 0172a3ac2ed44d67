/*
 * Fits the libspng decoder to the table of readers. A caller gets the picture's facts from the
 * header step, has them checked against the limits, and then receives palette and rows through its
 * own RowSink, which two small adapters join to the decoder's callbacks. A decoder failure comes
 * back as a status with a PngError, whose facts go into the Diagnosis. Nothing is kept between the
 * steps, so the caller carries the PictureHeader from one to the next.
 */
#include "input/png_reader.h"

#include "input/png_decoder.h"

namespace {

// The length is compared first, so a file of 7 bytes is refused without reading past its end.
bool recognise(const unsigned char* first, std::size_t count) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (count < sizeof kSignature) return false;
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (first[i] != kSignature[i]) return false;
    }
    return true;
}

// The IHDR facts, with a failure's facts in *diagnosis.
Status read_png_header(const PictureSource& source, PngHeader* png, Diagnosis* diagnosis) {
    PngError error{};
    const Status status = png_read_header(source, png, &error);
    if (status != STATUS_OK) diagnose_png_error(status, error, diagnosis);
    return status;
}

// *header is written only once the IHDR has been read; on failure it stays as it was.
Status read_header(const PictureSource& source, PictureHeader* header, Diagnosis* diagnosis) {
    PngHeader png{};
    const Status status = read_png_header(source, &png, diagnosis);
    if (status != STATUS_OK) return status;
    *header = PictureHeader{};
    header->width = png.width;
    header->height = png.height;
    const bool indexed = png.colour_type == PngColourType::indexed;
    header->pixels = indexed ? RowPixels::indices : RowPixels::rgba;
    header->index_bits = static_cast<std::uint8_t>(png_row_index_bits(png));
    // Not an error here: the status stays STATUS_OK and the header carries the reason. An 8-bit
    // truecolour PNG notes colour type 2 and depth 8.
    if (!indexed) {
        diagnose(&header->not_by_index, Fact::png_needs_colours, static_cast<std::int64_t>(png.colour_type),
                 png.bit_depth);
    }
    return STATUS_OK;
}

// From the header read_header gave, without a second look at the file.
Status check_limits(const PictureSource&, const PictureHeader& header, Diagnosis* diagnosis) {
    const std::uint64_t decoded =
        png_decoded_bytes(static_cast<std::uint64_t>(header.width), static_cast<std::uint64_t>(header.height),
                          header.pixels == RowPixels::indices);
    // A picture of exactly the limit passes.
    if (decoded > LIMITS.png_decoded_bytes) {
        diagnose(diagnosis, Fact::png_too_large, header.width, header.height, static_cast<std::int64_t>(decoded),
                 static_cast<std::int64_t>(LIMITS.png_decoded_bytes));
        return STATUS_TOO_LARGE;
    }
    return STATUS_OK;
}

// Joins the separate colour and alpha tables into one. The joined entries live on this function's
// stack, so a sink must copy what it keeps.
Status hand_over_palette(void* context, const PngPicture& png) {
    const RowSink* sink = static_cast<const RowSink*>(context);
    PaletteColour palette[MAX_PALETTE_ENTRIES];
    for (std::size_t i = 0; i < png.palette_count && i < MAX_PALETTE_ENTRIES; ++i) {
        palette[i] = PaletteColour{png.palette[i].r, png.palette[i].g, png.palette[i].b, png.palette_alpha[i]};
    }
    return sink->palette(sink->context, palette, png.palette_count);
}

Status hand_over_row(void* context, std::uint32_t y, const unsigned char* pixels) {
    const RowSink* sink = static_cast<const RowSink*>(context);
    return sink->row(sink->context, y, pixels);
}

Status read_rows(const PictureSource& source, const PictureHeader&, const RowSink& sink, Diagnosis* diagnosis) {
    PngError error{};
    // The context is a pointer to non-const, which the const sink cannot give; the copy outlives
    // the decoding call that uses it.
    RowSink target = sink;
    const Status status = png_decode_rows(source, PngRowSink{&target, hand_over_palette, hand_over_row}, &error);
    // A status of the sink's own is no fault of the file.
    if (error.reason != nullptr) diagnose_png_error(status, error, diagnosis);
    return status;
}

// libspng finds every fault of the data as it decodes it.
Status check_rows(const PictureSource&, const PictureHeader&, Diagnosis*) { return STATUS_OK; }

}  // namespace

void diagnose_png_error(Status status, const PngError& error, Diagnosis* diagnosis) {
    if (status == STATUS_NO_MEMORY) {
        // The byte count is unsigned but the fact is signed, so 2^63 and above are reported as
        // INT64_MAX.
        diagnose(diagnosis, Fact::no_memory,
                 error.bytes > std::uint64_t{INT64_MAX} ? INT64_MAX : static_cast<std::int64_t>(error.bytes));
        return;
    }
    if (status != STATUS_CANNOT_READ) return;
    diagnose(diagnosis, Fact::png_unreadable, error.spng_code);
    diagnosis_set_text(diagnosis, error.reason);
}

// The order matters: check_limits and check_rows have the same signature, so swapping them would
// still compile.
const PictureReader PNG_READER = {PictureFileFormat::png, false, recognise, read_header, check_limits, check_rows,
                                    read_rows};
