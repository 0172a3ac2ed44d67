/*
 * Turns up to four colours into grey levels by how light they are, and keeps sample pixels for a
 * report. rank_colours sorts indices by luminance, refuses ties, then hands out levels by rank;
 * rank_colour_keys unpacks its keys and goes the same way. SampleList stands apart: add must see
 * the pixels in row order, and report_into copies out what it kept.
 */
#include "input/colour_ranking.h"

namespace {

// Luminance of white, light grey and dark grey, and the points halfway
// between neighbouring levels.
constexpr std::uint32_t kWhiteLuminance = GREY_LEVEL_VALUE[LEVEL_WHITE] * 10000u;
constexpr std::uint32_t kLightGreyLuminance = GREY_LEVEL_VALUE[LEVEL_LIGHT_GREY] * 10000u;
constexpr std::uint32_t kDarkGreyLuminance = GREY_LEVEL_VALUE[LEVEL_DARK_GREY] * 10000u;
// On the scale of luminance(), whose weights sum to 10000, the three halves are 2125000, 1275000
// and, black being 0, 425000.
constexpr std::uint32_t kWhiteLightHalf = (kWhiteLuminance + kLightGreyLuminance) / 2;
constexpr std::uint32_t kGreysHalf = (kLightGreyLuminance + kDarkGreyLuminance) / 2;
constexpr std::uint32_t kDarkBlackHalf = kDarkGreyLuminance / 2;

// Ties go to the lighter level.
std::uint8_t nearest_level(std::uint32_t lum) {
    if (lum >= kWhiteLightHalf) return LEVEL_WHITE;
    if (lum >= kGreysHalf) return LEVEL_LIGHT_GREY;
    if (lum >= kDarkBlackHalf) return LEVEL_DARK_GREY;
    return LEVEL_BLACK;
}

}  // namespace

void SampleList::add(Rgb colour, std::uint32_t x, std::uint32_t y) {
    const bool grey = is_grey(colour);
    // Noted even when the samples are full: after five greys a red leaves has_other false but
    // other_seen true, and report_into puts it in samples[4].
    if (!grey && !other_seen) {
        other_seen = true;
        first_other = ColourSample{colour, x, y};
    }
    if (count < COLOUR_SAMPLES) {
        samples[count++] = ColourSample{colour, x, y};
        if (!grey) has_other = true;
    }
}

void SampleList::report_into(ColourReport* report) const {
    report->sample_count = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) report->samples[i] = samples[i];
    if (!has_other && other_seen && count > 0) report->samples[count - 1] = first_other;
}

// count may be at most MOST_RANKED, the size of the local arrays. On a tie, levels is left
// unwritten.
Status rank_colours(const Rgb* colours, std::size_t count, std::uint8_t* levels, ColourReport* report) {
    std::size_t order[MOST_RANKED];
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = i;
        // Only strictly darker colours are moved back, so equal ones end up side by side and
        // comparing neighbours finds every tie.
        while (at > 0 && luminance(colours[order[at - 1]]) < luminance(colours[i])) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = i;
    }
    for (std::size_t i = 1; i < count; ++i) {
        if (luminance(colours[order[i - 1]]) == luminance(colours[order[i]])) {
            report->rule = ColourRule::equal_luminance;
            report->equal[0] = colours[order[i - 1]];
            report->equal[1] = colours[order[i]];
            return STATUS_BAD_DEPTH;
        }
    }
    // Right as it stands for four colours; with fewer, the entries that differ are overwritten and
    // those past count go unread.
    std::uint8_t by_rank[MOST_RANKED] = {LEVEL_WHITE, LEVEL_LIGHT_GREY, LEVEL_DARK_GREY, LEVEL_BLACK};
    if (count == 1) {
        by_rank[0] = nearest_level(luminance(colours[order[0]]));
    } else if (count == 2) {
        by_rank[1] = LEVEL_BLACK;
    } else if (count == 3) {
        by_rank[1] = luminance(colours[order[1]]) >= kGreysHalf ? LEVEL_LIGHT_GREY : LEVEL_DARK_GREY;
        by_rank[2] = LEVEL_BLACK;
    }
    report->rule = ColourRule::ranked;
    report->ranked_count = static_cast<std::uint8_t>(count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        levels[order[rank]] = by_rank[rank];
        report->ranked[rank] = RankedColour{colours[order[rank]], by_rank[rank]};
    }
    return STATUS_OK;
}

Status rank_colour_keys(const std::uint32_t* keys, std::size_t count, std::uint8_t* levels, ColourReport* report) {
    Rgb colours[MOST_RANKED];
    for (std::size_t k = 0; k < count; ++k) colours[k] = key_colour(keys[k]);
    return rank_colours(colours, count, levels, report);
}
