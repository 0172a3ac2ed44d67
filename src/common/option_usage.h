// The usage text made from an option table: a line per option ("\t-1 : ...",
// "\t--sheet=WxH : ...") and the synopsis ("[-1|2|m] [-k] [--]"), so that
// the text can never leave an option out or spell one differently.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>

#include "common/option_table.h"
#include "platform/platform.h"

// Where the pieces of a text go, in order.
struct TextSink {
    void* context;
    void (*write)(void* context, const char* bytes, std::size_t count);
};

inline void write_piece(const TextSink& sink, const char* text) {
    if (text[0] != '\0') sink.write(sink.context, text, std::strlen(text));
}

inline const char* in_language(const OptionText& text, MessageLanguage language) {
    return language == MessageLanguage::japanese ? text.japanese : text.english;
}

// "-1", "--help", "--sheet=WxH", "-w WIDTH, --width=WIDTH", or "--" for the
// end of the options.
template <class Options>
void write_spelling(const OptionRow<Options>& row, MessageLanguage language, const TextSink& sink) {
    const char* value = takes_value(row) ? in_language(row.value, language) : nullptr;
    if (row.action == OptionAction::end_of_options) {
        write_piece(sink, "--");
        return;
    }
    if (row.letter != '\0') {
        const char letter[] = {'-', row.letter, '\0'};
        write_piece(sink, letter);
        if (value != nullptr) {
            write_piece(sink, " ");
            write_piece(sink, value);
        }
        if (row.long_name != nullptr) write_piece(sink, ", ");
    }
    if (row.long_name != nullptr) {
        write_piece(sink, "--");
        write_piece(sink, row.long_name);
        if (value != nullptr) {
            write_piece(sink, "=");
            write_piece(sink, value);
        }
    }
}

// The option's line of the usage text, with its line feed.
template <class Options>
void write_usage_line(const OptionRow<Options>& row, MessageLanguage language, const TextSink& sink) {
    write_piece(sink, "\t");
    write_spelling(row, language, sink);
    write_piece(sink, " : ");
    write_piece(sink, in_language(row.usage, language));
    write_piece(sink, "\n");
}

// One choice inside the synopsis' brackets: the letter form where there is
// one, a later letter of a group without its "-" ([-1|2|m]).
template <class Options>
void write_synopsis_choice(const OptionRow<Options>& row, bool first, MessageLanguage language,
                           const TextSink& sink) {
    const char* value = takes_value(row) ? in_language(row.value, language) : nullptr;
    if (row.action == OptionAction::end_of_options) {
        write_piece(sink, "--");
    } else if (row.letter != '\0') {
        const char letter[] = {'-', row.letter, '\0'};
        write_piece(sink, first ? letter : letter + 1);
        if (value != nullptr) {
            write_piece(sink, " ");
            write_piece(sink, value);
        }
    } else {
        write_piece(sink, "--");
        write_piece(sink, row.long_name);
        if (value != nullptr) {
            write_piece(sink, "=");
            write_piece(sink, value);
        }
    }
}

// "<lead> [-1|2|m] [-k] [--option ...] [--] <operands>" and its line feed.
// The options that have only a long name stand together as one
// "[--option ...]", where the first of them stands, so that the line stays
// one line however many there are; the usage lines below it name each.
// --help and --version are left out: they are a command line of their own.
template <class Options>
void write_synopsis(std::span<const OptionRow<Options>> rows, const char* lead, const char* operands,
                    MessageLanguage language, const TextSink& sink) {
    write_piece(sink, lead);
    bool open = false;
    bool long_ones = false;
    for (const OptionRow<Options>& row : rows) {
        if (row.action == OptionAction::help || row.action == OptionAction::version) continue;
        if (row.action == OptionAction::set && row.letter == '\0') {
            if (!long_ones) write_piece(sink, open ? "] [--option ..." : " [--option ...");
            long_ones = open = true;
            continue;
        }
        const bool joins = open && row.or_previous;
        if (joins) {
            write_piece(sink, "|");
        } else {
            write_piece(sink, open ? "] [" : " [");
        }
        write_synopsis_choice(row, !joins, language, sink);
        open = true;
    }
    if (open) write_piece(sink, "]");
    write_piece(sink, " ");
    write_piece(sink, operands);
    write_piece(sink, "\n");
}
