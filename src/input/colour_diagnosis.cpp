#include "input/colour_diagnosis.h"


namespace {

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
    }
}

bool warn_ranked_colours(const ColourReport& report, Diagnosis* warning) {
    if (report.rule != ColourRule::ranked) return false;
    std::int64_t values[4] = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < report.ranked_count && i < 4; ++i) {
        values[i] = rgb_value(report.ranked[i].colour) | (std::int64_t{report.ranked[i].level} << 24);
    }
    diagnose(warning, Fact::colours_ranked, values[0], values[1], values[2], values[3]);
    return true;
}
