#include "input/colour_diagnosis.h"

#include <cstdio>

namespace {

std::int64_t rgb_value(Rgb c) { return (std::int64_t{c.r} << 16) | (std::int64_t{c.g} << 8) | c.b; }

}  // namespace

void diagnose_colours(const ColourReport& report, Diagnosis* diagnosis) {
    if (report.rule == ColourRule::equal_luminance) {
        diagnosis->fact = Fact::colours_equal_luminance;
        diagnosis->values[0] = rgb_value(report.equal[0]);
        diagnosis->values[1] = rgb_value(report.equal[1]);
    } else if (report.rule == ColourRule::too_many_colours) {
        diagnosis->fact = Fact::colours_too_many;
        diagnosis->values[0] = report.distinct_count;
        // The colours and places are no words of any language: the text
        // holds them ready, "#RRGGBB x,y" each, as many as fit.
        std::size_t at = 0;
        for (std::size_t i = 0; i < report.sample_count; ++i) {
            const ColourSample& s = report.samples[i];
            char one[48];
            const int length = std::snprintf(one, sizeof one, "%s#%02X%02X%02X %u,%u", i == 0 ? "" : " ", s.colour.r,
                                             s.colour.g, s.colour.b, static_cast<unsigned>(s.x),
                                             static_cast<unsigned>(s.y));
            if (length <= 0 || at + static_cast<std::size_t>(length) >= sizeof diagnosis->text) break;
            for (int k = 0; k < length; ++k) diagnosis->text[at++] = one[k];
        }
        diagnosis->text[at] = '\0';
    }
}

bool warn_ranked_colours(const ColourReport& report, Diagnosis* warning) {
    if (report.rule != ColourRule::ranked) return false;
    diagnose(warning, Fact::colours_ranked, -1, -1, -1, -1);
    for (std::size_t i = 0; i < report.ranked_count && i < 4; ++i) {
        warning->values[i] = rgb_value(report.ranked[i].colour) | (std::int64_t{report.ranked[i].level} << 24);
    }
    return true;
}
