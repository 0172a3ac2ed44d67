// grix's option table as the page reads it, so that the page offers every
// option of the command line, an option added later among them, without a
// list of its own: each row's spellings, its value's name, its usage line
// in both languages, its completion words (the choices of a value), whether
// it is an option of a conversion or of the run, the rows it cannot go
// with, and what the page cannot read off the row itself: the group of
// choices it belongs to and whether it is that group's default.
#pragma once

#include "web/json_text.h"

// {"options":[row, ...]} in the table's order, each row
//   {"letter":"1"|null, "long":"sheet"|null, "action":"set"|"help"|"version"|"end_of_options",
//    "value":{"en":..,"ja":..}|null, "usage":{"en":..,"ja":..}, "completion":".."|null,
//    "group":n, "conversion":bool, "excludes":[n, ...], "default":bool}
// "group" is the index of the first row of the choices it is one of (rows
// the usage synopsis joins, [-1|2|m]); a row alone is its own group.
// "conversion" is false for an option of the run as a whole (-k, -q,
// --output-dir, --, --help, --version), true for one that changes what a
// picture becomes. "excludes" holds the indices of the rows it cannot go
// with (-r: -c, --colours, --dither, --alpha-threshold; --header: -b), each
// pair listed on both sides, judged on the options in effect: a group's
// later choice replaces an earlier one, and its default is in effect when
// none of it is chosen (--header with nothing of [-b|d|h] is refused).
// "default" is true for a row without a value that changes nothing of the
// options grix starts from (-m, -n, -b). The Japanese texts are Shift_JIS
// bytes, one \u00XX code unit a byte (json_bytes).
void write_option_table_json(JsonText* json);

// grix-view's option table in the same form, for the page's fields of the
// files it shows as grix-view does (-w, --columns, ...); no row of it is a
// default, none excludes another, and -o, --, --help and --version are the
// run's.
void write_view_option_table_json(JsonText* json);
