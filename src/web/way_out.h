// The ways out of a note that the page offers as buttons: each an option
// of grix's command line, with its value where it takes one, that converts
// the picture again in a way the note says would work. They come from the
// note's typed facts (its hints, and the facts that say which option
// reads the picture), so the page never reads them out of a line's words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "web/json_text.h"

enum class WayKind : std::uint8_t {
    by_colour,      // -c: a picture that is not by palette indices
    dither,         // --dither=METHOD: too many colours for -c alone
    sheet_margin,   // --sheet-margin=N, --sheet-spacing=N, --sheet=WxH:
    sheet_spacing,  // the grid that fills the picture
    sheet_cell,
    mode,           // -1, -2, -m, -i or -s: a mode whose size rule the picture meets
};

struct WayOut {
    WayKind kind;
    const char* option;  // as typed: "-c", "--dither", "-2"
    const char* value;   // "" for an option without one
};

inline constexpr std::size_t MAX_WAYS_OUT = DIAGNOSIS_HINTS + 1;

// The ways out of the diagnosis into ways[], at most MAX_WAYS_OUT, in the
// order its line tells them; returns how many. The values point into the
// diagnosis, which the caller keeps.
std::size_t ways_out(const Diagnosis& diagnosis, WayOut* ways);

// [{"kind":"dither","option":"--dither","value":"floyd-steinberg"}, ...],
// the value "" for a switch.
void write_ways_json(JsonText* json, const Diagnosis& diagnosis);
