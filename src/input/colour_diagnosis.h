// The facts of a picture that mapping by colour refused, and of one whose
// colours were ranked, for the lines on standard error.
#pragma once

#include "common/diagnosis.h"
#include "input/colour_ranking.h"

// Fills *diagnosis for the rules equal_luminance, too_many_colours and
// outside_map; leaves it as it is for any other.
void diagnose_colours(const ColourReport& report, Diagnosis* diagnosis);

// Fills *warning and returns true when the rule was `ranked`; false,
// leaving it as it is, for any other (exact greys need no word). The ranking
// is a note, Fact::colours_ranked, unless two neighbours in it lie within 5%
// of black to white in luminance, which a small change of colour would
// swap: then a warning, Fact::colours_ranked_close, that names the closest
// two.
bool warn_ranked_colours(const ColourReport& report, Diagnosis* warning);

// The first of the two neighbours in the ranking closest in luminance, when
// they are within 5% of black to white; -1 when none are (or no ranking).
int closest_ranked_pair(const ColourReport& report);
