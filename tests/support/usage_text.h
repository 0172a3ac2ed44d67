// The usage block that grix writes, gathered from the table as text, whole or
// line by line (each line keeping its line feed).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/status_messages.h"

// A sink that gathers what is written to it in *text.
inline TextSink string_sink(std::string* text) {
    return TextSink{text, [](void* context, const char* bytes, std::size_t count) {
                        static_cast<std::string*>(context)->append(bytes, count);
                    }};
}

inline std::string usage_text(MessageLanguage language) {
    std::string text;
    write_usage(language, string_sink(&text));
    return text;
}

// The text's lines, each with its line feed.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

inline std::vector<std::string> usage_lines(MessageLanguage language) { return lines_of(usage_text(language)); }
