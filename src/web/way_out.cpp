#include "web/way_out.h"

#include <cstring>
#include <string_view>

#include "common/convert_options.h"
#include "common/file_formats.h"

namespace {

// The facts whose comment says that -c reads what the palette cannot.
constexpr Fact kByColour[] = {
    Fact::bad_depth_needs_colours, Fact::png_needs_colours, Fact::gif_palettes_differ,
    Fact::gif_transparency_differs, Fact::gif_no_transparent_index,
};

struct HintWay {
    HintKind hint;
    WayKind way;
};

// The hints that give their option a value the page can apply as it is;
// the others leave the value to the user (--colours) or name what the page
// has no field for (--output-dir).
constexpr HintWay kHintWays[] = {
    {HintKind::dither, WayKind::dither},
    {HintKind::sheet_margin, WayKind::sheet_margin},
    {HintKind::sheet_spacing, WayKind::sheet_spacing},
    {HintKind::sheet_cell, WayKind::sheet_cell},
};

struct ModeSpelling {
    Mode mode;
    const char* option;
};

constexpr ModeSpelling kModeSpellings[] = {
    {Mode::pgd_1bit, "-1"}, {Mode::pgd_2bit, "-2"}, {Mode::pgd_2bit_mask, "-m"},
    {Mode::pid_icon, "-i"}, {Mode::psp_sprite, "-s"},
};

const char* mode_option(Mode mode) {
    for (const ModeSpelling& row : kModeSpellings) {
        if (row.mode == mode) return row.option;
    }
    return nullptr;
}

bool fits(const ModeFacts& facts, std::int64_t width, std::int64_t height) {
    if (facts.fixed_side > 0) return width == facts.fixed_side && height == facts.fixed_side;
    return facts.width_multiple > 0 && width > 0 && width % facts.width_multiple == 0;
}

// A mode other than the one refused whose rule the size meets: one that
// keeps what the refused mode keeps (its transparency, then its greys)
// before any other, so that the way out changes as little as it can. A
// height of -1 is not known, and no fixed side is met then.
const char* fitting_mode(Mode refused, std::int64_t width, std::int64_t height) {
    const ModeFacts* was = mode_facts(refused);
    if (was == nullptr) return nullptr;
    for (int pass = 0; pass < 3; ++pass) {
        for (const ModeFacts& facts : MODE_FACTS) {
            if (facts.mode == refused || !fits(facts, width, height)) continue;
            const bool same_mask = facts.mask == was->mask;
            const bool same_depth = facts.bits_per_pixel == was->bits_per_pixel;
            if ((pass == 0 && same_mask && same_depth) || (pass == 1 && same_depth) || pass == 2) {
                return mode_option(facts.mode);
            }
        }
    }
    return nullptr;
}

}  // namespace

std::size_t ways_out(const Diagnosis& diagnosis, WayOut* ways) {
    std::size_t count = 0;
    for (const Fact fact : kByColour) {
        if (fact == diagnosis.fact) ways[count++] = {WayKind::by_colour, "-c", ""};
    }
    const char* mode = nullptr;
    if (diagnosis.fact == Fact::width_not_multiple) {
        mode = fitting_mode(static_cast<Mode>(diagnosis.values[3]), diagnosis.values[0], -1);
    } else if (diagnosis.fact == Fact::not_icon_size) {
        mode = fitting_mode(static_cast<Mode>(diagnosis.values[3]), diagnosis.values[0], diagnosis.values[1]);
    }
    if (mode != nullptr) ways[count++] = {WayKind::mode, mode, ""};
    const std::size_t hints = diagnosis.hint_count < DIAGNOSIS_HINTS ? diagnosis.hint_count : DIAGNOSIS_HINTS;
    for (std::size_t i = 0; i < hints && count < MAX_WAYS_OUT; ++i) {
        const Hint& hint = diagnosis.hints[i];
        if (hint.value[0] == '\0') continue;
        for (const HintWay& row : kHintWays) {
            if (row.hint == hint.kind) ways[count++] = {row.way, hint_option(hint.kind), hint.value};
        }
    }
    return count;
}

namespace {

const char* way_name(WayKind kind) {
    switch (kind) {
        case WayKind::by_colour: return "by_colour";
        case WayKind::dither: return "dither";
        case WayKind::sheet_margin: return "sheet_margin";
        case WayKind::sheet_spacing: return "sheet_spacing";
        case WayKind::sheet_cell: return "sheet_cell";
        case WayKind::mode: return "mode";
    }
    return "";
}

}  // namespace

void write_ways_json(JsonText* json, const Diagnosis& diagnosis) {
    WayOut ways[MAX_WAYS_OUT];
    const std::size_t count = ways_out(diagnosis, ways);
    json->append("[");
    for (std::size_t i = 0; i < count; ++i) {
        json_item(json);
        json->append("{");
        json_key(json, "kind");
        json_utf8(json, way_name(ways[i].kind));
        json_key(json, "option");
        json_utf8(json, ways[i].option);
        json_key(json, "value");
        // A hint's value is bytes as grix made them: digits, a method's name.
        json_utf8(json, std::string_view(ways[i].value, strnlen(ways[i].value, NAME_FIELD)));
        json->append("}");
    }
    json->append("]");
}
