// The line on standard error that says what happened to a file: a failure's
// facts, a warning, a failed search, a batch that stopped. Both programs
// write their lines through it, in the words of common/fact_texts.h.
#pragma once

#include <cstddef>

#include "common/diagnosis.h"
#include "common/status.h"
#include "platform/platform.h"

// Where the pieces of a line go: texts of ours (ASCII or Shift_JIS) and
// names, which are the system's bytes and must reach the stream unchanged.
struct LineSink {
    void* context;
    void (*text)(void* context, const char* bytes, std::size_t count);
    void (*name)(void* context, const char* bytes, std::size_t count);
};

// The line of the fact, line feed included, in pieces. A Diagnosis without a
// fact is told by its status.
void format_diagnostic(const char* path, Status status, const Diagnosis& diagnosis, MessageLanguage language,
                       const LineSink& sink);

// The sink of a line for standard error: texts in the console's code set,
// names with their control bytes shown as escapes (common/name_text.h), all
// of it gathered in the line, which console_line_end writes in one call.
LineSink console_line_sink(ConsoleLine* line);

// The line of the fact to standard error, in the console's language.
void print_diagnostic(const char* path, Status status, const Diagnosis& diagnosis);
