#include "batch/convert_image.h"

#include <cstring>
#include <utility>

#include "image/conversion_warnings.h"
#include "image/output_container.h"
#include "image/pixel_encoder.h"
#include "input/colour_diagnosis.h"
#include "input/colour_levels.h"
#include "input/picture_input.h"

namespace {

// One picture on its way from the reader's rows to the output's bytes. By
// index every row is counted for the warnings and encoded as it comes; by
// colour (-c, --colours, --dither) the rows wait, one byte a pixel, until
// their colours are known or they are dithered.
struct Conversion {
    const ConvertOptions* options;
    const PicturePlan* plan;
    std::size_t width;
    std::size_t height;
    RowEncoder encoder;
    PaletteHead palette;
    IndexCensus census;
    // By colour: every row's interim values, then its levels.
    Buffer levels;
    ColourLevels colour_levels;
};

Status take_palette(void* context, const PaletteColour* entries, std::uint16_t count) {
    Conversion* c = static_cast<Conversion*>(context);
    c->palette.count = count < 4 ? count : 4;
    for (std::int32_t i = 0; i < c->palette.count; ++i) {
        c->palette.colours[i][0] = entries[i].r;
        c->palette.colours[i][1] = entries[i].g;
        c->palette.colours[i][2] = entries[i].b;
    }
    if (c->plan->by_colour) {
        colour_levels_palette(&c->colour_levels, entries, count);
    } else {
        c->census = start_census(*c->options, c->palette);
    }
    return STATUS_OK;
}

// Packed indices spread to one byte each.
void spread_row(const unsigned char* packed, std::size_t width, unsigned bits, unsigned char* out) {
    if (bits == 8) {
        std::memcpy(out, packed, width);
        return;
    }
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned shift = 8 - bits * static_cast<unsigned>(x % per_byte + 1);
        out[x] = static_cast<unsigned char>((packed[x / per_byte] >> shift) & mask);
    }
}

Status take_row(void* context, std::uint32_t y, const unsigned char* row) {
    Conversion* c = static_cast<Conversion*>(context);
    const PictureHeader& header = c->plan->header;
    if (!c->plan->by_colour) {
        census_row(&c->census, y, row, header.index_bits, c->width);
        encode_row(c->encoder, y, row, header.index_bits);
        return STATUS_OK;
    }
    if (header.pixels == RowPixels::rgba) {
        // A refused picture needs no more rows; they are counted apart.
        return colour_levels_rgba_row(&c->colour_levels, y, row, c->levels.bytes());
    }
    unsigned char* indices = c->levels.bytes() + std::size_t{y} * c->width;
    spread_row(row, c->width, header.index_bits, indices);
    colour_levels_index_row(&c->colour_levels, y, indices);
    return STATUS_OK;
}

struct Counting {
    ColourCounter counter;
    std::uint32_t width;
};

Status ignore_palette(void*, const PaletteColour*, std::uint16_t) { return STATUS_OK; }

Status count_row(void* context, std::uint32_t, const unsigned char* row) {
    Counting* counting = static_cast<Counting*>(context);
    count_colours_row(&counting->counter, row, counting->width);
    return STATUS_OK;
}

// A refused picture's report says how many colours it holds: its rows once
// more, counted.
Status count_refused_colours(const PictureSource& source, const Conversion& c, ColourReport* colours,
                             Diagnosis* diagnosis) {
    Counting counting{{}, static_cast<std::uint32_t>(c.width)};
    counting.counter.alpha_threshold = c.options->alpha_threshold;
    Status status = start_colour_count(&counting.counter);
    if (status == STATUS_OK) {
        status = c.plan->reader->read_rows(source, c.plan->header, RowSink{&counting, ignore_palette, count_row},
                                           diagnosis);
    }
    if (status != STATUS_OK) return status;
    colours->distinct_count = counting.counter.found;
    return STATUS_OK;
}

// By colour, once every row is in: the levels, then their encoding.
Status map_and_encode(const PictureSource& source, Conversion* c, ColourReport* colours, Diagnosis* diagnosis) {
    const Status status = finish_colour_levels(&c->colour_levels, c->plan->header.pixels, c->levels.bytes(), colours);
    if (c->plan->header.pixels == RowPixels::rgba && colours->rule == ColourRule::too_many_colours) {
        const Status counted = count_refused_colours(source, *c, colours, diagnosis);
        if (counted != STATUS_OK) return counted;
    }
    if (status == STATUS_NO_MEMORY) return status;
    if (status != STATUS_OK) {
        diagnose_colours(*colours, diagnosis);
        return status;
    }
    // Rows of no pixels are none, however many the header gives.
    const std::size_t rows = c->width == 0 ? 0 : c->height;
    for (std::size_t y = 0; y < rows; ++y) {
        const unsigned char* row = c->levels.bytes() + y * c->width;
        census_row(&c->census, y, row, 8, c->width);
        encode_row(c->encoder, y, row, 8);
    }
    return STATUS_OK;
}

Status convert(const ConvertOptions& options, const PictureSource& source, ConvertedImage* output,
               Diagnosis* diagnosis, ConvertReport* report) {
    PicturePlan plan{};
    Status status = plan_picture(source, options, &plan, diagnosis);
    if (status != STATUS_OK) return status;

    // The whole output first, the data encoded in place behind the header:
    // a picture too big for memory fails before any work.
    const ModeFacts* facts = mode_facts(options.mode);
    const std::size_t header_bytes = facts != nullptr && facts->pgd_header ? PGD_HEADER_BYTES : 0;
    const std::size_t file_bytes = header_bytes + plan.mode.data_size;
    status = buffer_obtain(file_bytes, &output->bytes);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(file_bytes));
        return status;
    }
    Conversion c{};
    c.options = &options;
    c.plan = &plan;
    c.width = static_cast<std::size_t>(plan.mode.width);
    c.height = static_cast<std::size_t>(plan.mode.height);
    c.encoder = row_encoder(options, c.width, c.height, output->bytes.bytes() + header_bytes);
    c.census = start_census(options, c.palette);
    if (plan.by_colour) {
        // Checked against the limits by plan_picture: one byte a pixel.
        status = buffer_obtain(c.width * c.height, &c.levels);
        if (status != STATUS_OK) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(c.width * c.height));
            return status;
        }
        start_colour_levels(&c.colour_levels, options, static_cast<std::uint32_t>(c.width),
                            static_cast<std::uint32_t>(c.height));
    }
    status = plan.reader->read_rows(source, plan.header, RowSink{&c, take_palette, take_row}, diagnosis);
    const bool refused_midway = plan.by_colour && status == STATUS_BAD_DEPTH && colour_levels_refused(c.colour_levels);
    if (status != STATUS_OK && !refused_midway) return status;
    if (plan.by_colour) {
        status = map_and_encode(source, &c, &report->colours, diagnosis);
        if (status != STATUS_OK) return status;
        c.levels.reset();
    }
    finish_rows(c.encoder);
    if (header_bytes != 0) {
        // plan_mode proved that the data and the header fit 31 bits.
        const PgdHeader header = make_pgd_header(options.mode, static_cast<std::uint32_t>(plan.mode.data_size),
                                                 plan.mode.width, plan.mode.height);
        std::memcpy(output->bytes.bytes(), header.bytes, header_bytes);
    }
    if (!options.quiet) {
        ConvertWarnings& warnings = report->warnings;
        if (warn_ranked_colours(report->colours, &warnings.items[warnings.count])) ++warnings.count;
        add_conversion_warnings(options, c.palette, c.census, &warnings);
    }
    output->plan = plan.mode;
    output->header_bytes = header_bytes;
    return STATUS_OK;
}

}  // namespace

Status convert_source(const ConvertOptions& options, const PictureSource& source, ConvertedImage* output,
                      Diagnosis* diagnosis, ConvertReport* report) {
    Diagnosis unused;
    if (diagnosis == nullptr) diagnosis = &unused;
    *diagnosis = Diagnosis{};
    ConvertReport unused_report;
    if (report == nullptr) report = &unused_report;
    *report = ConvertReport{};
    *output = ConvertedImage{};
    const Status status = convert(options, source, output, diagnosis, report);
    // Memory can run out in any stage; the ones that know more say so.
    if (status == STATUS_NO_MEMORY && diagnosis->fact == Fact::none) diagnose(diagnosis, Fact::no_memory);
    if (status != STATUS_OK) {
        // A failure leaves no output, and a warning is only of an output that exists.
        *output = ConvertedImage{};
        report->warnings = ConvertWarnings{};
    }
    return status;
}

Status convert_image(const ConvertOptions& options, Buffer file, ConvertedImage* output, Diagnosis* diagnosis,
                     ConvertReport* report) {
    const Buffer held = std::move(file);
    return convert_source(options, memory_source(held.view()), output, diagnosis, report);
}
