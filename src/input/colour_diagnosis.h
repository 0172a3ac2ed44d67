// The facts of a picture that mapping by colour refused, and of one whose
// colours were ranked, for the lines on standard error.
#pragma once

#include "common/diagnosis.h"
#include "input/colour_mapping.h"

// Fills *diagnosis for the rules equal_luminance, too_many_colours and
// outside_map; leaves it as it is for any other.
void diagnose_colours(const ColourReport& report, Diagnosis* diagnosis);

// Fills *warning with Fact::colours_ranked and returns true when the rule
// was `ranked`; false, leaving it as it is, for any other (exact greys need
// no word).
bool warn_ranked_colours(const ColourReport& report, Diagnosis* warning);
