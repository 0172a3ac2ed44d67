// The value of --colours: four colours, white-most first, each #RRGGBB (or
// the short #RGB, the "#" optional), separated by commas, spaces around
// them allowed. The four must differ.
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"

// True with *map (when not null) filled, given set; false, leaving *map as it was, with
// *why (when not null) saying what is wrong: Fact::colours_not_a_colour for
// the first item that is no colour, then Fact::colours_not_four, then
// Fact::colours_given_twice.
bool parse_colour_list(const char* text, ColourMap* map, Diagnosis* why);
