// grix's usage block and banner, and its way of showing a status; the
// messages themselves are common/status_texts.h.
#pragma once

#include "common/convert_options.h"
#include "common/option_usage.h"
#include "common/status.h"
#include "platform/platform.h"

// The usage block in the language: its heading, the synopsis and a line per
// option of the table, each with its line feed; Japanese is Shift_JIS.
void write_usage(MessageLanguage language, const TextSink& sink);

// The second line of --version: the licence, with its line feed; Japanese
// is Shift_JIS.
const char* licence_text(MessageLanguage language = MessageLanguage::english);

// The one line of the banner, with its line feed: the name and the version,
// then what grix does in the language (English is ASCII).
const char* banner_text(MessageLanguage language = MessageLanguage::english);

// Whether the usage block follows the message: command-line errors only.
bool status_shows_usage(Status status);

// Writes the message, and the usage block after no_input, bad_option,
// too_many_names and wildcard_with_output, to standard output: in the
// locale's language and code set, in the words that hold for the run's
// options, or the converter's exact Shift_JIS bytes where the stream keeps
// them (a pipe or a file on Windows, or under a Shift_JIS locale on
// POSIX). A run whose output is standard output keeps it for the data and
// writes them to standard error instead, as its other lines: in the locale's
// language and code set.
void print_status(Status status, const ConvertOptions& options, ConsoleStream stream = ConsoleStream::output);

// --help: the usage block alone, in the locale's language and code set, in
// a pipe as on a terminal.
void print_usage();

// --version: the banner line and the licence line, to standard output, as
// --help.
void print_version();

// Writes the one-line banner to standard error, in the locale's language.
void print_banner();
