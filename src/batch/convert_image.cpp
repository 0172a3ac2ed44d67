#include "batch/convert_image.h"

#include <cstring>
#include <utility>

#include "common/sheet_layout.h"
#include "image/conversion_warnings.h"
#include "image/output_container.h"
#include "image/pixel_encoder.h"
#include "input/colour_diagnosis.h"
#include "input/colour_levels.h"
#include "input/picture_input.h"
#include "output/output_writers.h"
#include "output/tag_names.h"

namespace {

// One frame of the output: the whole picture, or a cell of a sheet.
struct Frame {
    IndexCensus census;   // its pixels without a grey level, for the warnings
    bool opaque = false;  // a pixel with a grey level: a frame --skip-empty keeps
};

// One picture on its way from the reader's rows to the output's bytes. By
// index every row is counted for the warnings and encoded as it comes; by
// colour (-c, --colours, --dither) the rows wait, one byte a pixel, until
// their colours are known or they are dithered.
struct Conversion {
    const ConvertOptions* options;
    const PicturePlan* plan;
    std::size_t width;   // of the whole picture
    std::size_t height;
    PaletteHead palette;
    IndexCensus census;  // of the whole picture; of a sheet, its palette's use alone
    // The frames, each frame_bytes long in the output; and their state.
    unsigned char* output;
    std::size_t frame_bytes;
    std::size_t header_bytes;
    Buffer frames;       // Frame each, for a sheet
    Buffer spread;       // a row one byte a pixel, for a sheet's cells
    // By colour: every row's interim values, then its levels.
    Buffer levels;
    ColourLevels colour_levels;
    Diagnosis* diagnosis;  // where a stage that fails says why
    AnimationFacts* animation;  // the output's: what the reader tells of the frames
};

Frame* frame_state(Conversion* c, std::size_t frame) { return reinterpret_cast<Frame*>(c->frames.bytes()) + frame; }

RowEncoder frame_encoder(const Conversion& c, std::size_t frame) {
    const SheetLayout& cells = c.plan->cells;
    return row_encoder(*c.options, cells.cell_width, cells.cell_height,
                       c.output + frame * c.frame_bytes + c.header_bytes);
}

bool any_grey(const unsigned char* pixels, std::size_t count) {
    unsigned grey = 0;
    for (std::size_t i = 0; i < count; ++i) grey |= pixels[i] < FIRST_TRANSPARENT_INDEX ? 1u : 0u;
    return grey != 0;
}

void spread_row(const unsigned char* packed, std::size_t width, unsigned bits, unsigned char* out);

// Row y of the whole picture, indices or levels at depth bits, to the
// frames it crosses: the picture's own, or the cells of a sheet, each at
// its own row; rows of the margins and the spacing go nowhere.
void encode_picture_row(Conversion* c, std::size_t y, const unsigned char* row, unsigned depth) {
    if (!plan_has_frames(*c->plan)) {
        census_row(&c->census, y, row, depth, c->width);
        encode_row(frame_encoder(*c, 0), y, row, depth);
        return;
    }
    // An animation's frames come one after the other: a column of cells.
    const SheetLayout& cells = c->plan->cells;
    if (y < cells.margin) return;
    const std::size_t step = std::size_t{cells.cell_height} + cells.spacing;
    const std::size_t cell_row = (y - cells.margin) / step;
    const std::size_t cell_y = (y - cells.margin) % step;
    if (cell_row >= cells.rows || cell_y >= cells.cell_height) return;
    // A cell may start inside a byte: its pixels one byte each.
    if (depth != 8) {
        spread_row(row, c->width, depth, c->spread.bytes());
        row = c->spread.bytes();
    }
    for (std::uint32_t column = 0; column < cells.columns; ++column) {
        const unsigned char* pixels = row + cell_start(cells, column, cells.cell_width);
        const std::size_t frame = cell_row * cells.columns + column;
        Frame* state = frame_state(c, frame);
        census_row(&c->census, y, pixels, 8, cells.cell_width);
        census_row(&state->census, cell_y, pixels, 8, cells.cell_width);
        state->opaque = state->opaque || any_grey(pixels, cells.cell_width);
        encode_row(frame_encoder(*c, frame), cell_y, pixels, 8);
    }
}

// What the warnings count: of a sheet, the palette's use over all its
// cells and the pixels without a level in each.
void start_censuses(Conversion* c) {
    c->census = start_census(*c->options, c->palette);
    if (!plan_has_frames(*c->plan)) return;
    const IndexCensus cell = c->census;
    c->census.count_high = false;
    const auto count = static_cast<std::size_t>(sheet_cells(c->plan->cells));
    for (std::size_t frame = 0; frame < count; ++frame) {
        frame_state(c, frame)->census = cell;
        frame_state(c, frame)->census.count_used = false;
    }
}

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
        start_censuses(c);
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

Status take_tags(void* context, const AnimationTag* tags, std::size_t count) {
    Conversion* c = static_cast<Conversion*>(context);
    c->animation->tags.clear();
    const Status status = c->animation->tags.append(tags, count);
    if (status != STATUS_OK) diagnose(c->diagnosis, Fact::no_memory, static_cast<std::int64_t>(count * sizeof *tags));
    return status;
}

Status take_frame(void* context, std::uint32_t, std::uint32_t duration_ms) {
    Conversion* c = static_cast<Conversion*>(context);
    const Status status = c->animation->durations_ms.push(duration_ms);
    if (status != STATUS_OK) diagnose(c->diagnosis, Fact::no_memory);
    return status;
}

Status take_row(void* context, std::uint32_t y, const unsigned char* row) {
    Conversion* c = static_cast<Conversion*>(context);
    const PictureHeader& header = c->plan->header;
    if (!c->plan->by_colour) {
        encode_picture_row(c, y, row, header.index_bits);
        return STATUS_OK;
    }
    if (header.pixels == RowPixels::rgba) {
        // A refused picture needs no more rows; they are counted apart.
        return colour_levels_rgba_row(&c->colour_levels, y, row, c->levels.bytes(), c->diagnosis);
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
    Status status = start_colour_count(&counting.counter, diagnosis);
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
    const Status status =
        finish_colour_levels(&c->colour_levels, c->plan->header.pixels, c->levels.bytes(), colours, diagnosis);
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
    for (std::size_t y = 0; y < rows; ++y) encode_picture_row(c, y, c->levels.bytes() + y * c->width, 8);
    return STATUS_OK;
}

Status obtain(std::size_t bytes, Buffer* buffer, Diagnosis* diagnosis) {
    const Status status = buffer_obtain(bytes, buffer);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
    return status;
}

// The frames once every row is in: their last tile rows, their headers,
// which a sheet keeps, and the warnings, a cell's naming it.
void finish_frames(Conversion* c, ConvertedImage* output, ConvertReport* report) {
    const ConvertOptions& options = *c->options;
    const PicturePlan& plan = *c->plan;
    const auto count = static_cast<std::size_t>(sheet_cells(plan.cells));
    ConvertWarnings& warnings = report->warnings;
    add_picture_warnings(options, report->colours, c->palette, c->census, plan.mode, &warnings);
    // Every frame has the same header; plan_mode proved that the data and
    // the header fit 31 bits.
    const PgdHeader header = make_pgd_header(options.mode, static_cast<std::uint32_t>(plan.mode.data_size),
                                             plan.mode.width, plan.mode.height);
    for (std::size_t frame = 0; frame < count; ++frame) {
        finish_rows(frame_encoder(*c, frame));
        if (c->header_bytes != 0) std::memcpy(c->output + frame * c->frame_bytes, header.bytes, c->header_bytes);
        if (!plan_has_frames(plan)) continue;
        Frame* state = frame_state(c, frame);
        if (options.sheet.skip_empty && !state->opaque) output->kept.bytes()[frame] = 0;
        // A cell left out is no file, and a warning is of a file written.
        if (options.quiet || output->kept.bytes()[frame] == 0) continue;
        ConvertWarnings of_cell;
        add_conversion_warnings(options, c->palette, state->census, &of_cell);
        const std::uint32_t column = static_cast<std::uint32_t>(frame % plan.cells.columns);
        const std::uint32_t row = static_cast<std::uint32_t>(frame / plan.cells.columns);
        for (int i = 0; i < of_cell.count; ++i) {
            if (plan.animation) {
                diagnosis_set_frame(&of_cell.items[i], static_cast<std::int64_t>(frame));
                add_warning(&warnings, of_cell.items[i]);
                continue;
            }
            diagnosis_set_cell(&of_cell.items[i], static_cast<std::int64_t>(frame),
                               static_cast<std::int64_t>(cell_start(plan.cells, column, plan.cells.cell_width)),
                               static_cast<std::int64_t>(cell_start(plan.cells, row, plan.cells.cell_height)));
            add_warning(&warnings, of_cell.items[i]);
        }
    }
}

Status convert(const ConvertOptions& options, const PictureSource& source, ConvertedImage* output,
               Diagnosis* diagnosis, ConvertReport* report) {
    PicturePlan plan{};
    Status status = plan_picture(source, options, &plan, diagnosis);
    if (status != STATUS_OK) return status;

    // The whole output first, the data encoded in place behind the header:
    // a picture too big for memory fails before any work.
    const ModeFacts* facts = mode_facts(options.mode);
    Conversion c{};
    c.options = &options;
    c.plan = &plan;
    c.diagnosis = diagnosis;
    c.animation = &output->animation;
    c.width = plan.width;
    c.height = plan.height;
    c.header_bytes = facts != nullptr && facts->pgd_header ? PGD_HEADER_BYTES : 0;
    c.frame_bytes = c.header_bytes + plan.mode.data_size;
    const auto count = static_cast<std::size_t>(sheet_cells(plan.cells));
    status = obtain(count * c.frame_bytes, &output->bytes, diagnosis);
    c.output = output->bytes.bytes();
    const bool frames = plan_has_frames(plan);
    if (status == STATUS_OK && plan.animation) {
        status = output->animation.durations_ms.reserve(count);
        if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(count * 4));
    }
    if (status == STATUS_OK && frames) {
        status = obtain(count * sizeof(Frame), &c.frames, diagnosis);
        if (status == STATUS_OK) status = obtain(c.width, &c.spread, diagnosis);
        if (status == STATUS_OK) status = obtain(count, &output->kept, diagnosis);
        if (status == STATUS_OK) std::memset(output->kept.bytes(), 1, count);
        // The frame states start as their zero bytes say: nothing counted, nothing opaque.
    }
    if (status != STATUS_OK) return status;
    start_censuses(&c);
    if (plan.by_colour) {
        // Checked against the limits by plan_picture: one byte a pixel.
        status = obtain(c.width * c.height, &c.levels, diagnosis);
        if (status != STATUS_OK) return status;
        start_colour_levels(&c.colour_levels, options, static_cast<std::uint32_t>(c.width),
                            static_cast<std::uint32_t>(c.height));
        // Each frame is dithered as a picture of its own.
        c.colour_levels.band_height = plan.frame_height;
    }
    RowSink sink{&c, take_palette, take_row};
    if (plan.animation) {
        sink.tags = take_tags;
        sink.frame = take_frame;
    }
    status = plan.reader->read_rows(source, plan.header, sink, diagnosis);
    const bool refused_midway = plan.by_colour && status == STATUS_BAD_DEPTH && colour_levels_refused(c.colour_levels);
    if (status != STATUS_OK && !refused_midway) return status;
    if (plan.by_colour) {
        status = map_and_encode(source, &c, &report->colours, diagnosis);
        if (status != STATUS_OK) return status;
        c.levels.reset();
    }
    if (plan.animation && output->animation.durations_ms.size() != count) {
        // A reader hands over every frame it counted, or fails.
        diagnose(diagnosis, Fact::input_changed_since_plan, static_cast<std::int64_t>(count),
                 static_cast<std::int64_t>(output->animation.durations_ms.size()));
        return STATUS_CANNOT_READ;
    }
    // The tags name the header's defines: two that name one are refused
    // before any file is written.
    if (plan.animation && options.header) {
        status = check_tag_words(output->animation.tags.data(), output->animation.tags.size(), diagnosis);
        if (status != STATUS_OK) return status;
    }
    finish_frames(&c, output, report);
    output->plan = plan.mode;
    output->header_bytes = c.header_bytes;
    output->sheet = frames;
    output->frame_count = static_cast<std::uint32_t>(count);
    output->cells = plan.cells;
    output->width = plan.width;
    output->height = plan.height;
    if (plan.animation) {
        // A strip of the frames, as its header tells it.
        output->cells = SheetLayout{static_cast<std::uint32_t>(count), 1, plan.width, plan.frame_height, 0, 0};
        output->width = plan.width * static_cast<std::uint32_t>(count);
        output->height = plan.frame_height;
        output->animation.animated = true;
        output->animation.loop_count = plan.header.loop_count;
    }
    return STATUS_OK;
}

}  // namespace

bool find_empty_picture_warning(const ConvertOptions& options, std::int32_t width, std::int32_t height,
                                Diagnosis* warning) {
    if (width > 0 && height > 0) return false;
    const ModeFacts* facts = mode_facts(options.mode);
    const OutputRow* row = output_row(options);
    // A .pgd keeps its header, so only a file of no bytes at all makes the
    // C source an empty array.
    const bool empty_array = row != nullptr && row->traits.text && facts != nullptr && !facts->pgd_header;
    diagnose(warning, empty_array ? Fact::empty_picture_source : Fact::empty_picture, width, height, 0,
             static_cast<std::int64_t>(options.mode));
    return true;
}

void add_picture_warnings(const ConvertOptions& options, const ColourReport& colours, const PaletteHead& palette,
                          const IndexCensus& census, const ModePlan& mode, ConvertWarnings* warnings) {
    if (options.quiet) return;
    Diagnosis ranked;
    if (warn_ranked_colours(colours, &ranked)) add_warning(warnings, ranked);
    add_conversion_warnings(options, palette, census, warnings);
    Diagnosis empty;
    if (find_empty_picture_warning(options, mode.width, mode.height, &empty)) add_warning(warnings, empty);
}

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
