// The facts of a picture that mapping by colour refused, for the
// diagnostic line.
#pragma once

#include "common/diagnosis.h"
#include "input/colour_mapping.h"

// Fills *diagnosis for the rules equal_luminance and too_many_colours;
// leaves it as it is for any other.
void diagnose_colours(const ColourReport& report, Diagnosis* diagnosis);
