/*
 * Maps a picture's colours to levels in one buffer that is rewritten in place. start_colour_levels
 * chooses the rule and prepares the held colours, the dither targets and both mappings; a palette
 * picture then hands over its entries. Rows follow, leaving colour slots or palette indices in the
 * buffer, and finish_colour_levels replaces these through a lookup table or by dithering. An RGBA
 * picture that outgrows its slots under the dither rule switches to dithering midway, after which
 * the buffer holds finished levels and the last step only reports.
 */
#include "input/colour_levels.h"

#include "input/linear_light.h"

namespace {

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The level of a colour the output holds exactly, or -1.
int exact_level_of(const ColourLevels& s, Rgb colour) {
    // The first match wins, so if two held colours are equal the earlier one gives the level. The
    // result is the plain level; callers still pass it through out_value.
    for (unsigned k = 0; k < s.exact_count; ++k) {
        if (same(s.exact[k], colour)) return s.exact_level[k];
    }
    return -1;
}

Rgb grey(std::uint8_t v) { return Rgb{v, v, v}; }

// Valid only after start_dithering has obtained the buffer, which has room for one row of s->width
// values.
std::int32_t* luminance_row(ColourLevels* s) { return reinterpret_cast<std::int32_t*>(s->luminance.bytes()); }

// Has to succeed before any row is dithered, since it readies both the ditherer and the luminance
// row. It reads band_height, which start_colour_levels does not set, so a caller that wants bands
// sets it before dithering can begin.
Status start_dithering(ColourLevels* s, Diagnosis* diagnosis) {
    Status status = start_dither(&s->ditherer, s->method, s->targets, s->width, diagnosis);
    if (status != STATUS_OK) return status;
    s->ditherer.band = s->band_height;
    const std::size_t bytes = std::size_t{s->width} * sizeof(std::int32_t);
    status = buffer_obtain(bytes, &s->luminance);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
    return status;
}

// Rows 0 to rows - 1 of slots (or palette indices) dithered in place, each
// slot's luminance from the table.
void dither_held_rows(ColourLevels* s, const std::int32_t* luminance_of, std::uint32_t rows, unsigned char* levels) {
    std::int32_t* lum = luminance_row(s);
    for (std::uint32_t y = 0; y < rows; ++y) {
        unsigned char* row = levels + std::size_t{y} * s->width;
        // The whole row is read into lum before dither_row writes over it, which is what lets
        // slots and levels share the buffer. luminance_of needs an entry for each value the row
        // can hold.
        for (std::uint32_t x = 0; x < s->width; ++x) lum[x] = luminance_of[row[x]];
        dither_row(&s->ditherer, lum, row);
    }
}

void dither_rgba_row(ColourLevels* s, const unsigned char* rgba, unsigned char* out) {
    std::int32_t* lum = luminance_row(s);
    const unsigned char* p = rgba;
    for (std::uint32_t x = 0; x < s->width; ++x, p += 4) {
        // The comparison is strict: with a threshold of 128, alpha 127 is transparent and 128
        // opaque, and a threshold of 0 makes every pixel opaque.
        lum[x] = p[3] < s->alpha_threshold ? DITHER_TRANSPARENT : linear_luminance(p[0], p[1], p[2]);
    }
    dither_row(&s->ditherer, lum, out);
}

void apply_table(const unsigned char* table, unsigned char* levels, std::size_t pixels) {
    for (std::size_t j = 0; j < pixels; ++j) levels[j] = table[levels[j]];
}

// Widened before multiplying, so that the product is not cut to 32 bits where size_t is larger.
std::size_t pixels_of(const ColourLevels& s) { return std::size_t{s.width} * s.height; }

// Under --dither, the levels of colours the output holds, or of colours -c
// would rank; false when the picture is to be dithered. levels[i] is
// colours[i]'s, already turned for -r.
bool levels_without_dithering(const ColourLevels& s, const Rgb* colours, std::size_t count, std::uint8_t* levels,
                              ColourReport* report) {
    // With a count of 0 this would stay true and report a match, so both callers deal with a
    // picture without colours first. A miss may leave levels partly filled, to be overwritten by
    // the ranking or ignored.
    bool exact = true;
    for (std::size_t i = 0; i < count && exact; ++i) {
        const int level = exact_level_of(s, colours[i]);
        exact = level >= 0;
        if (exact) levels[i] = s.out_value[level];
    }
    if (exact) {
        report->rule = s.map.given ? ColourRule::colour_map : ColourRule::greys;
        return true;
    }
    const std::size_t most = s.one_bit ? 2 : GREY_LEVEL_COUNT;
    if (s.map.given || count > most) return false;
    // Greys the output lacks are dithered, not ranked: a flat 0x808080 is turned away here, while
    // a flat 0xFF8000 goes on to the ranking.
    bool all_grey = true;
    for (std::size_t i = 0; i < count; ++i) all_grey = all_grey && colours[i].r == colours[i].g && colours[i].g == colours[i].b;
    if (all_grey) return false;
    // Ranked into a local report so that a failure, such as equal luminance, leaves the caller's
    // untouched and simply means dithering.
    ColourReport ranked{};
    if (rank_colours(colours, count, levels, &ranked) != STATUS_OK) return false;
    // The note keeps the levels as the device shows them.
    for (std::size_t i = 0; i < count; ++i) levels[i] = s.out_value[levels[i]];
    *report = ranked;
    return true;
}

// The order of the checks matters: the buffer holds slots only if the rows were neither refused
// nor already dithered, and the tables below may be applied to slots alone.
Status finish_rgba(ColourLevels* s, unsigned char* levels, ColourReport* report, Diagnosis* diagnosis) {
    const RgbaMapping& m = s->rgba;
    if (s->rule == LevelRule::ranks) return finish_rgba_mapping(m, levels, pixels_of(*s), report);
    *report = ColourReport{};
    // Only the colour map treats a refusal as an error; under the dither rule it is what started
    // the dithering.
    if (s->rule == LevelRule::colour_map && m.refused) {
        report->rule = ColourRule::outside_map;
        m.samples.report_into(report);
        // Cut to a single sample, since the first pixel outside the map is enough to explain the
        // refusal.
        report->sample_count = report->sample_count > 0 ? 1 : 0;
        return STATUS_BAD_DEPTH;
    }
    if (s->dithering) {
        report->rule = ColourRule::dithered;
        return STATUS_OK;
    }
    // Filled only for the slots in use and for LEVEL_TRANSPARENT, the values the held rows
    // contain.
    unsigned char table[LEVEL_TRANSPARENT + 1];
    table[LEVEL_TRANSPARENT] = LEVEL_TRANSPARENT;
    if (m.count == 0) {
        report->rule = ColourRule::all_transparent;
        return STATUS_OK;
    }
    Rgb colours[GREY_LEVEL_COUNT];
    for (std::size_t k = 0; k < m.count; ++k) colours[k] = rgba_slot_colour(m, k);
    if (s->rule == LevelRule::colour_map) {
        // The slots are the colours given, in their order: slot k is level k.
        report->rule = ColourRule::colour_map;
        for (std::size_t k = 0; k < m.count; ++k) table[k] = s->out_value[k];
        apply_table(table, levels, pixels_of(*s));
        return STATUS_OK;
    }
    // Indexed by slot, like colours, so the result can be copied straight into the table.
    std::uint8_t mapped[GREY_LEVEL_COUNT];
    if (levels_without_dithering(*s, colours, m.count, mapped, report)) {
        for (std::size_t k = 0; k < m.count; ++k) table[k] = mapped[k];
        apply_table(table, levels, pixels_of(*s));
        return STATUS_OK;
    }
    // At most four colours, which the output does not hold: the rows wait
    // as slots, and are dithered now.
    *report = ColourReport{};
    report->rule = ColourRule::dithered;
    const Status status = start_dithering(s, diagnosis);
    if (status != STATUS_OK) return status;
    std::int32_t luminance_of[LEVEL_TRANSPARENT + 1];
    for (std::size_t k = 0; k < m.count; ++k) luminance_of[k] = linear_luminance(colours[k]);
    luminance_of[LEVEL_TRANSPARENT] = DITHER_TRANSPARENT;
    // A picture of no width has no pixels to dither, so no row is handed on whatever its height.
    dither_held_rows(s, luminance_of, s->width == 0 ? 0 : s->height, levels);
    return STATUS_OK;
}

// --colours: each entry in use takes the level of its colour; an opaque
// entry in use that none of them has refuses the picture at its first pixel.
Status finish_palette_map(const ColourLevels& s, unsigned char* levels, ColourReport* report) {
    const PaletteMapping& m = s.indexed;
    unsigned char table[256];
    // Transparent is the default, which covers transparent entries and indices past the palette's
    // end.
    for (unsigned char& level : table) level = LEVEL_TRANSPARENT;
    // 256 is one past the highest index and stands for no entry found.
    std::size_t outside = 256;
    for (std::size_t i = 0; i < m.entries; ++i) {
        // An entry that no pixel uses may hold any colour without refusing the picture.
        if (!palette_entry_opaque(m, i) || m.first_pixel[i] == ENTRY_UNUSED) continue;
        const Rgb colour{m.palette[i].r, m.palette[i].g, m.palette[i].b};
        const int level = exact_level_of(s, colour);
        if (level >= 0) {
            table[i] = s.out_value[level];
        } else if (outside == 256 || m.first_pixel[i] < m.first_pixel[outside]) {
            // Keeps the entry whose first pixel comes earliest in reading order, not the one
            // lowest in the palette: if entry 2 first appears at pixel 6 and entry 3 at pixel 5,
            // entry 3 is reported.
            outside = i;
        }
    }
    *report = ColourReport{};
    if (outside != 256) {
        // A pixel's position counts along the rows: 5 in a picture 3 wide is x 2, y 1. The width
        // falls back to 1 so that the division is defined.
        const std::uint64_t at = m.first_pixel[outside];
        const std::uint64_t width = m.width != 0 ? m.width : 1;
        report->rule = ColourRule::outside_map;
        report->sample_count = 1;
        report->samples[0] = ColourSample{Rgb{m.palette[outside].r, m.palette[outside].g, m.palette[outside].b},
                                          static_cast<std::uint32_t>(at % width), static_cast<std::uint32_t>(at / width)};
        return STATUS_BAD_DEPTH;
    }
    report->rule = ColourRule::colour_map;
    apply_table(table, levels, pixels_of(s));
    return STATUS_OK;
}

// Tries to map the palette without dithering first. The buffer keeps its indices until one table
// is complete, so an abandoned attempt costs nothing and the dithering at the end still finds
// them.
Status finish_palette_dither(ColourLevels* s, unsigned char* levels, ColourReport* report, Diagnosis* diagnosis) {
    const PaletteMapping& m = s->indexed;
    *report = ColourReport{};
    unsigned char table[256];
    for (unsigned char& level : table) level = LEVEL_TRANSPARENT;
    // With --colours the entries in use are judged; without, -c's colours.
    Rgb colours[256];
    std::size_t count = 0;
    if (s->map.given) {
        // Stays true when no opaque entry is in use, and the picture is then reported as mapped,
        // with all its pixels transparent.
        bool exact = true;
        for (std::size_t i = 0; i < m.entries && exact; ++i) {
            if (!palette_entry_opaque(m, i) || m.first_pixel[i] == ENTRY_UNUSED) continue;
            const int level = exact_level_of(*s, Rgb{m.palette[i].r, m.palette[i].g, m.palette[i].b});
            exact = level >= 0;
            if (exact) table[i] = s->out_value[level];
        }
        if (exact) {
            report->rule = ColourRule::colour_map;
            apply_table(table, levels, pixels_of(*s));
            return STATUS_OK;
        }
    } else {
        count = palette_colours_considered(m, colours, 256);
        if (count == 0) {
            report->rule = ColourRule::all_transparent;
            apply_table(table, levels, pixels_of(*s));
            return STATUS_OK;
        }
        std::uint8_t mapped[256];
        if (count <= GREY_LEVEL_COUNT && levels_without_dithering(*s, colours, count, mapped, report)) {
            for (std::size_t i = 0; i < m.entries; ++i) {
                // A transparent entry may carry the same red, green and blue as an opaque one, so
                // it is skipped before colours are compared.
                if (!palette_entry_opaque(m, i)) continue;
                const Rgb colour{m.palette[i].r, m.palette[i].g, m.palette[i].b};
                for (std::size_t k = 0; k < count; ++k) {
                    // Matched by colour and not by position, because several entries can share one
                    // colour and each needs its level.
                    if (same(colours[k], colour)) table[i] = mapped[k];
                }
            }
            apply_table(table, levels, pixels_of(*s));
            return STATUS_OK;
        }
        *report = ColourReport{};
    }
    report->rule = ColourRule::dithered;
    const Status status = start_dithering(s, diagnosis);
    if (status != STATUS_OK) return status;
    std::int32_t luminance_of[256];
    // Runs over all 256 byte values, since an index may lie past the palette's end. The palette is
    // read only where palette_entry_opaque says yes.
    for (std::size_t i = 0; i < 256; ++i) {
        luminance_of[i] = palette_entry_opaque(m, i)
                              ? linear_luminance(m.palette[i].r, m.palette[i].g, m.palette[i].b)
                              : DITHER_TRANSPARENT;
    }
    dither_held_rows(s, luminance_of, s->width == 0 ? 0 : s->height, levels);
    return STATUS_OK;
}

}  // namespace

void start_colour_levels(ColourLevels* s, const ConvertOptions& options, std::uint32_t width, std::uint32_t height) {
    // Dithering takes precedence: when colours are given as well, they become its targets.
    s->rule = options.dither != DitherMethod::none ? LevelRule::dither
              : options.colours.given              ? LevelRule::colour_map
                                                   : LevelRule::ranks;
    s->width = width;
    s->height = height;
    s->one_bit = options.mode == Mode::pgd_1bit;
    // Exclusive or with 3 swaps 0 with 3 and 1 with 2. Reversed, out_value becomes 3, 2, 1, 0 in
    // the 2-bit mode and 3, 0, 0, 0 in the 1-bit mode; the ranks rule leaves it as 0, 1, 2, 3.
    const unsigned flip = s->rule != LevelRule::ranks && options.palette_order == PaletteOrder::reversed ? 3 : 0;
    for (unsigned k = 0; k < GREY_LEVEL_COUNT; ++k) {
        const unsigned shown = s->rule != LevelRule::ranks && s->one_bit && k != LEVEL_WHITE ? LEVEL_BLACK : k;
        s->out_value[k] = static_cast<std::uint8_t>(shown ^ flip);
    }
    s->map = options.colours;
    s->method = options.dither;
    s->alpha_threshold = options.alpha_threshold;
    s->dithering = false;

    // The levels the output holds: all four, or in the 1-bit mode white and
    // black alone (--colours' first and last), under --dither; all four of
    // the colours given under --colours alone.
    static constexpr std::uint8_t kAllLevels[] = {LEVEL_WHITE, LEVEL_LIGHT_GREY, LEVEL_DARK_GREY, LEVEL_BLACK};
    static constexpr std::uint8_t kTwoLevels[] = {LEVEL_WHITE, LEVEL_BLACK};
    const bool two = s->rule == LevelRule::dither && s->one_bit;
    const std::uint8_t* held = two ? kTwoLevels : kAllLevels;
    s->exact_count = two ? 2 : GREY_LEVEL_COUNT;
    std::int32_t luminance[GREY_LEVEL_COUNT];
    std::uint8_t value[GREY_LEVEL_COUNT];
    for (unsigned k = 0; k < s->exact_count; ++k) {
        // k counts the held colours and level names the place in the map: in the 1-bit mode under
        // dithering, k = 1 is black and takes the last colour given.
        const std::uint8_t level = held[k];
        s->exact[k] = s->map.given ? s->map.colours[level] : grey(GREY_LEVEL_VALUE[level]);
        s->exact_level[k] = level;
        luminance[k] = linear_luminance(s->exact[k]);
        value[k] = s->out_value[level];
    }
    // The targets carry values from out_value, so dithered rows come out already turned and must
    // not go through that table again.
    s->targets = make_dither_targets(luminance, value, s->exact_count);

    start_rgba_mapping(&s->rgba, width, s->alpha_threshold);
    if (s->rule != LevelRule::ranks) {
        if (s->map.given) {
            // With the slots fixed to the held colours, the first opaque pixel of another colour
            // makes map_rgba_row fail: a refusal under the colour map, the start of dithering
            // under the dither rule.
            fix_rgba_colours(&s->rgba, s->exact, s->exact_count);
        } else {
            s->rgba.greys_past_four = false;
        }
    }
    // Begins with an empty palette; colour_levels_palette starts it again with the real entries.
    start_palette_mapping(&s->indexed, nullptr, 0, width, s->alpha_threshold);
}

// Call after start_colour_levels, whose width, threshold and rule it reads, and before the first
// index row.
void colour_levels_palette(ColourLevels* s, const PaletteColour* entries, std::uint16_t count) {
    start_palette_mapping(&s->indexed, entries, count, s->width, s->alpha_threshold);
    // The colour map and dither rules look up first_pixel entry by entry, so each entry's use has
    // to be noted.
    s->indexed.note_every_entry = s->rule != LevelRule::ranks;
}

Status colour_levels_rgba_row(ColourLevels* s, std::uint32_t y, const unsigned char* rgba, unsigned char* levels,
                              Diagnosis* diagnosis) {
    unsigned char* out = levels + std::size_t{y} * s->width;
    // Once dithering has begun the slots are bypassed, so rows must keep coming in order from the
    // top.
    if (s->dithering) {
        dither_rgba_row(s, rgba, out);
        return STATUS_OK;
    }
    if (map_rgba_row(&s->rgba, y, rgba, levels)) return STATUS_OK;
    if (s->rule != LevelRule::dither) return STATUS_BAD_DEPTH;
    // More colours than the slots hold: the rows before wait as slots of
    // known colours and are dithered first, then this one and every later
    // one as it comes.
    const Status status = start_dithering(s, diagnosis);
    if (status != STATUS_OK) return status;
    // Set only after the start has succeeded, so a failure for lack of memory does not pass for a
    // picture being dithered.
    s->dithering = true;
    std::int32_t luminance_of[LEVEL_TRANSPARENT + 1];
    for (std::size_t k = 0; k < s->rgba.count; ++k) luminance_of[k] = linear_luminance(rgba_slot_colour(s->rgba, k));
    luminance_of[LEVEL_TRANSPARENT] = DITHER_TRANSPARENT;
    // Covers rows 0 to y - 1 only. If row 11 brings the fifth colour, rows 0 to 10 are dithered
    // from their slots and row 11 from its own pixels, because it was not fully mapped.
    dither_held_rows(s, luminance_of, y, levels);
    dither_rgba_row(s, rgba, out);
    return STATUS_OK;
}

// Only notes which entries are used and where; the indices stay in the caller's buffer until
// finish_colour_levels maps them.
void colour_levels_index_row(ColourLevels* s, std::uint32_t y, const unsigned char* indices) {
    note_palette_row(&s->indexed, y, indices);
}

// A refusal by the slots no longer counts once dithering has taken over.
bool colour_levels_refused(const ColourLevels& s) { return s.rgba.refused && !s.dithering; }

// Call once, as the buffer's slots or indices are replaced by levels and a second pass would map
// those levels again.
Status finish_colour_levels(ColourLevels* s, RowPixels pixels, unsigned char* levels, ColourReport* report,
                            Diagnosis* diagnosis) {
    if (pixels == RowPixels::rgba) return finish_rgba(s, levels, report, diagnosis);
    switch (s->rule) {
        case LevelRule::ranks: return finish_palette_mapping(s->indexed, levels, pixels_of(*s), report);
        case LevelRule::colour_map: return finish_palette_map(*s, levels, report);
        case LevelRule::dither: return finish_palette_dither(s, levels, report, diagnosis);
    }
    return STATUS_OK;
}
