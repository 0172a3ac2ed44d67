// The words the lines of a run's settings file give its one input, so that
// the page can write a file of settings whose one line for the picture
// holds every option the picture was converted with: the lines' words and
// the page's own after them apply as the lines and the command line do.
#pragma once

#include "web/json_text.h"

// For a command line with --settings and one input without a wildcard:
// ["-2", "--sheet=16x16", ...], the options of every line that matches the
// input, in the file's order, each word as the line gives it, unquoted
// ([] when no line matches). null for any other command line, or when the
// file cannot be read or is refused.
void write_settings_words_json(JsonText* json, int argc, char** argv);
