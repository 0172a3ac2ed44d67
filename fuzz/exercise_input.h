// One input through every conversion grix can make of it, in memory: shared
// by the fuzz target and the test that replays its findings.
#pragma once

#include <cstddef>

// convert_image in every mode and palette order, by indices and by colours
// (-c), then the C text of each
// output in decimal and in hexadecimal; as a sheet of cells of 8 x 8,
// with and without --skip-empty; then the same bytes as standard input
// delivers them, in pieces. Returns null when every promise
// held, else what broke (a sanitizer report ends the process first).
const char* exercise_input(const unsigned char* data, std::size_t size);
