// The files of the source tree that the documentation tests read where
// they lie (README.md, docs/, man/), and their lines.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The file at relative inside the source tree; none when it cannot be read.
inline std::optional<std::string> read_source_file(const std::string& relative) {
    std::ifstream in(std::string(GRIX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!in.good()) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text without their ends; a checkout that made the line
// ends CR LF reads the same.
inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
