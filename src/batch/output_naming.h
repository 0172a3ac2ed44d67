// How the input pattern is completed and how the input and output path of
// each matched entry are formed.
#pragma once

#include "common/convert_options.h"
#include "common/name_field.h"
#include "common/path_model.h"

// The extensions of the pictures grix reads, the one an input name without
// an extension gets first. Files are told by their content, not by these:
// they are for completing a name and for the hint when a pattern finds
// nothing.
inline constexpr const char* PICTURE_EXTENSIONS[] = {".bmp", ".png", ".gif", ".aseprite", ".ase"};

// The mode's extension from the table of modes: ".pgd", ".pid" or ".psp".
const char* mode_extension(Mode mode);

// Adds ".bmp" to a name without an extension. Returns false when the pattern
// does not fit its field.
bool complete_pattern(const char* input_name, char pattern[NAME_FIELD], PathParts* pattern_parts);

// Whether the output name given had an extension of its own that the file
// written at written_path does not bear (out.bin written as out.psp). A
// name without one just gets the extension; byte for byte, since on POSIX
// out.PSP and out.psp are two files.
bool output_extension_replaced(const ConvertOptions& options, const char* written_path);

// Pattern drive + dir + entry name. False when it does not fit.
bool make_input_path(const PathParts& pattern_parts, const char* entry_name, char path[NAME_FIELD]);

// The output's path: the output name's, or the input's, with the mode's
// extension; inside --output-dir when it is given (output_folder.h). For a
// picture from standard input the name is its base name; for standard
// output the path is the one the file would have had. False when it does
// not fit.
bool make_output_path(const ConvertOptions& options, const PathParts& pattern_parts,
                      const char* input_path, char path[NAME_FIELD]);

// Whether the output is a file named by its extension alone because the
// output name ends in a separator ("outdir/" gives outdir/.psp), which a
// person who meant a folder is told (without --output-dir).
bool output_named_by_extension(const ConvertOptions& options);
