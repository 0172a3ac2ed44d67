// The names the C outputs give: the array's identifier, made from a file
// name or given with --name, and the capitals its header's defines begin
// with. C and C++ reserve identifiers that begin with "_" at file scope, and
// C++ every one that holds "__", so no name grix makes does either: a game
// built with clang -Weverything takes them without a word.
#pragma once

#include "common/convert_options.h"
#include "common/name_field.h"

// Room for an array name made from the longest file name: "img_" in front
// and "_" behind.
inline constexpr int ARRAY_NAME_FIELD = NAME_FIELD + 8;

// Whether the name, as it stands, cannot name an array that C and C++
// programs declare: a keyword of C (C99 to C23) or of C++, a name the C
// library defines as a macro in the headers a game includes first (stdin,
// errno, assert, NULL, EOF, ...), or main.
bool is_reserved_word(const char* name);

// Whether the name may be given to --name: ASCII letters, digits and "_",
// not beginning with a digit, and no reserved word. A name that C reserves
// otherwise (a leading "_") is the caller's choice and is taken.
bool is_array_name(const char* name);

// The array's name for a file name: each byte that cannot stand in a C
// identifier becomes "_"; a run of "_" becomes one, and those in front are
// dropped; a name that is then empty is "img", one that begins with a digit
// gets "img_" in front, and a reserved word gets "_" behind ("int.png" gives
// int_, "1up.png" img_1up, "-dash.png" dash, "my--hero.png" my_hero).
// Bytes of 128 and more (a Japanese name), and the trail byte of a
// Shift_JIS character, are kept.
void array_name_of(const char* fname, char name[ARRAY_NAME_FIELD]);

// The start of the header's defines for an array: its name in capitals
// (ASCII letters; the bytes of a Shift_JIS character stay as they are),
// without the "_" it may end in, so that NAME_WIDTH never holds "__"
// (int_ gives INT, and INT_WIDTH). A name of "_" alone stays "_".
void macro_prefix_of(const char* array_name, char prefix[ARRAY_NAME_FIELD]);

// The name of a second array beside the array (a sheet's table of cells,
// say): the array's name, one "_" and the word, never "__" ("int_" and
// "cells" give int_cells, "hero" and "cells" hero_cells).
void companion_name_of(const char* array_name, const char* word, char name[ARRAY_NAME_FIELD]);

// The array's name for an output: --name when it was given, else the one
// array_name_of makes from the output path's base name.
void output_array_name(const char* output_path, const ConvertOptions& options, char name[ARRAY_NAME_FIELD]);
