/*
 * Turns a colour report into the facts, colours and hints of a Diagnosis. One entry point handles
 * three refusals and the other a finished ranking, and each leaves its output alone when the
 * report's rule is not its own. Colours travel as one packed integer, and the ranking's note
 * becomes a warning when closest_ranked_pair finds two neighbours too near each other.
 */
#include "input/colour_diagnosis.h"

#include <cstdint>
#include <initializer_list>

namespace {

// Packs as 0xRRGGBB: red 0x9B, green 0xBC and blue 0x0F give 0x9BBC0F.
std::int64_t rgb_value(Rgb c) { return (std::int64_t{c.r} << 16) | (std::int64_t{c.g} << 8) | c.b; }

}  // namespace

void diagnose_colours(const ColourReport& report, Diagnosis* diagnosis) {
    if (report.rule == ColourRule::equal_luminance) {
        diagnose(diagnosis, Fact::colours_equal_luminance, rgb_value(report.equal[0]), rgb_value(report.equal[1]));
    } else if (report.rule == ColourRule::outside_map && report.sample_count > 0) {
        const ColourSample& s = report.samples[0];
        diagnose(diagnosis, Fact::colour_not_in_map);
        diagnosis_add_colour(diagnosis, static_cast<std::uint32_t>(rgb_value(s.colour)), s.x, s.y);
    } else if (report.rule == ColourRule::too_many_colours) {
        diagnose(diagnosis, Fact::colours_too_many, report.distinct_count);
        for (std::size_t i = 0; i < report.sample_count; ++i) {
            const ColourSample& s = report.samples[i];
            diagnosis_add_colour(diagnosis, static_cast<std::uint32_t>(rgb_value(s.colour)), s.x, s.y);
        }
        // Where -c stops, a picture of many colours (a photo) still has two
        // ways on: dithered to the greys, or its four colours named.
        static constexpr char kMethod[] = "floyd-steinberg";
        // The length leaves out the terminating null: 15 characters of a 16-byte array.
        diagnosis_add_hint(diagnosis, HintKind::dither, kMethod, sizeof kMethod - 1);
        diagnosis_add_hint(diagnosis, HintKind::colours);
    }
}

bool warn_ranked_colours(const ColourReport& report, Diagnosis* warning) {
    if (report.rule != ColourRule::ranked) return false;
    // -1 marks an unused place, since a packed colour is never negative.
    std::int64_t values[4] = {-1, -1, -1, -1};
    const std::size_t count = report.ranked_count < 4 ? report.ranked_count : 4;
    for (std::size_t i = 0; i < count; ++i) {
        // The level sits above the 24 bits of colour: level 2 with 0x306230 gives 0x02306230.
        values[i] = rgb_value(report.ranked[i].colour) | (std::int64_t{report.ranked[i].level} << 24);
    }
    const int close = closest_ranked_pair(report);
    diagnose(warning, close < 0 ? Fact::colours_ranked : Fact::colours_ranked_close, values[0], values[1], values[2],
             values[3]);
    if (close >= 0) {
        for (int i : {close, close + 1}) {
            const Rgb colour = report.ranked[static_cast<std::size_t>(i)].colour;
            diagnosis_add_colour(warning, static_cast<std::uint32_t>(rgb_value(colour)), 0, 0);
        }
    }
    return true;
}

int closest_ranked_pair(const ColourReport& report) {
    if (report.rule != ColourRule::ranked) return -1;
    const std::size_t count = report.ranked_count < 4 ? report.ranked_count : 4;
    int closest = -1;
    std::uint32_t smallest = 0;
    // Written as i + 1 < count because count - 1 would wrap round when count is 0.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t a = luminance(report.ranked[i].colour);
        const std::uint32_t b = luminance(report.ranked[i + 1].colour);
        // The smaller is taken from the larger because the values are unsigned. The cutoff below
        // is 2550000 / 20, so a gap of 127499 is close and 127500 is not.
        const std::uint32_t gap = a > b ? a - b : b - a;
        // Within 5% of the way from black to white: gap / (255 * 10000) < 1 / 20.
        if (std::uint64_t{gap} * 20 >= std::uint64_t{255} * 10000) continue;
        // The strict comparison keeps the first pair when two gaps are equal.
        if (closest < 0 || gap < smallest) {
            closest = static_cast<int>(i);
            smallest = gap;
        }
    }
    return closest;
}
