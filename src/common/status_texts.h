// The message of each status, as Shift_JIS bytes with a line feed, and in
// English: one table for both programs, and the rule of which a stream gets.
#pragma once

#include <span>

#include "common/convert_options.h"
#include "common/status.h"
#include "platform/platform.h"

// One status's message in both languages. grix-view keeps the statuses only
// it reports in a table of these rows too (view/view_texts.cpp).
struct StatusText {
    Status status;
    const char* bytes;    // Shift_JIS, with a line feed
    const char* english;  // ASCII, with a line feed
};

// The row of the status in the table, or null.
const StatusText* find_status_text(std::span<const StatusText> table, Status status);

// The message of a status, or null for Status::ok, the unassigned 3 and
// unknown codes.
const char* status_text(Status status);

// The same message in English ASCII, with a line feed, true for the run's
// options when they are given (bad_width_2bit for a sprite says 8 pixels,
// for a 2-bit .pgd 4; bad_depth under -c speaks of the colours;
// bad_width_1bit, bad_width_2bit and not_icon_size of a sheet's cells); null
// where status_text is.
const char* status_text_english(Status status, const ConvertOptions* run = nullptr);

// The same in Japanese, Shift_JIS with a line feed, true for the run where
// the converter's text is not: the texts for a sheet, a sprite and -c, and
// bad_width_2bit, not_icon_size and bad_depth mended; status_text's
// elsewhere, null where it is.
const char* status_text_japanese(Status status, const ConvertOptions* run = nullptr);

// The message of a status as the stream takes it in the language: English
// true for the run; the converter's own Japanese where the stream keeps the
// converter's texts (platform/console.h), else Japanese true for the run.
const char* status_text_on(ConsoleStream stream, MessageLanguage language, Status status,
                           const ConvertOptions* run = nullptr);

// Whether a status's message on the stream is English: where the stream
// follows the locale (a terminal, and on POSIX a pipe or a file under a locale
// whose code set is not Shift_JIS) and its language is not Japanese. Where the
// stream keeps the converter's exact bytes (platform/console.h) it gets the
// Shift_JIS texts, which the scripts that compare them expect.
bool status_texts_in_english(ConsoleStream stream);
