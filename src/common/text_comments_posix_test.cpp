// The Japanese texts of the tables are Shift_JIS bytes, each under its
// readable text in a comment. A byte changed, or a text changed without its
// comment, makes the two say different things, and no one reads escapes:
// every pair is checked here, the sources read where they lie and the bytes
// decoded by the system's converter (iconv).
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/recode_posix.h"

namespace {

// The files whose tables hold Shift_JIS texts under readable comments.
constexpr const char* kSources[] = {
    "src/common/fact_texts.cpp",      "src/common/status_texts.cpp", "src/view/view_texts.cpp",
    "src/cli/status_messages.cpp",    "src/cli/grix_options.cpp",    "src/view/view_option_table.cpp",
};

struct Literal {
    std::string bytes;     // as the compiler makes them
    bool escaped = false;  // written with a hexadecimal escape
};

// A readable comment and the row of the table it stands above.
struct Pair {
    std::size_t line;  // of the comment, from 1
    std::string readable;
    std::vector<Literal> texts;  // the row's strings, adjacent literals joined
    std::string fault;           // what could not be read of the row
};

// The value of a hexadecimal digit, or -1.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The literal that starts at text[at] (its opening quote) into *out; the
// index past its closing quote, or npos for an escape this test does not
// know.
std::size_t read_literal(const std::string& text, std::size_t at, Literal* out) {
    for (std::size_t i = at + 1; i < text.size();) {
        const char c = text[i];
        if (c == '"') return i + 1;
        if (c != '\\') {
            out->bytes += c;
            ++i;
            continue;
        }
        const char e = i + 1 < text.size() ? text[i + 1] : '\0';
        if (e == 'x') {
            std::size_t end = i + 2;
            unsigned value = 0;
            while (end < text.size() && hex_value(text[end]) >= 0) {
                value = value * 16 + static_cast<unsigned>(hex_value(text[end]));
                ++end;
            }
            if (end == i + 2) return std::string::npos;
            out->bytes += static_cast<char>(value & 0xFF);
            out->escaped = true;
            i = end;
            continue;
        }
        switch (e) {
            case 'n': out->bytes += '\n'; break;
            case 't': out->bytes += '\t'; break;
            case '\\': out->bytes += '\\'; break;
            case '"': out->bytes += '"'; break;
            case '\'': out->bytes += '\''; break;
            default: return std::string::npos;
        }
        i += 2;
    }
    return std::string::npos;
}

// The strings of the row that starts at text[at]: up to the bracket that
// closes what it opened, or a comma or semicolon outside any.
void read_row(const std::string& text, std::size_t at, Pair* pair) {
    int depth = 0;
    bool joining = false;  // the last thing seen was a literal: an adjacent one joins it
    for (std::size_t i = at; i < text.size();) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            const std::size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end;
            continue;
        }
        if (c == '"') {
            Literal literal;
            const std::size_t end = read_literal(text, i, &literal);
            if (end == std::string::npos) {
                pair->fault = "an escape this test does not read";
                return;
            }
            if (joining) {
                pair->texts.back().bytes += literal.bytes;
                pair->texts.back().escaped = pair->texts.back().escaped || literal.escaped;
            } else {
                pair->texts.push_back(literal);
            }
            joining = true;
            i = end;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        joining = false;
        if (c == '{' || c == '(') ++depth;
        if (c == '}' || c == ')') {
            if (--depth <= 0) return;
        }
        if ((c == ',' || c == ';') && depth == 0) return;
        ++i;
    }
    pair->fault = "the row does not end";
}

bool has_non_ascii(const std::string& s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

std::string trimmed(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r')) --end;
    return s.substr(begin, end - begin);
}

// Every line comment that holds other than ASCII and stands right above
// code, with the row below it. In the comments "\n" is a line feed.
std::vector<Pair> pairs_of(const std::string& text) {
    std::vector<std::string> lines;
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = text.find('\n', at);
        starts.push_back(at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    std::vector<Pair> pairs;
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
        const std::string line = trimmed(lines[n]);
        if (line.rfind("//", 0) != 0 || !has_non_ascii(line)) continue;
        if (trimmed(lines[n + 1]).rfind("//", 0) == 0) continue;  // the readable text is the one right above
        Pair pair;
        pair.line = n + 1;
        const std::string comment = trimmed(line.substr(2));
        for (std::size_t i = 0; i < comment.size(); ++i) {
            if (comment.compare(i, 2, "\\n") == 0) {
                pair.readable += '\n';
                ++i;
            } else {
                pair.readable += comment[i];
            }
        }
        read_row(text, starts[n + 1], &pair);
        pairs.push_back(pair);
    }
    return pairs;
}

// Whether each piece lies in the text, in their order.
bool pieces_in_order(const std::vector<std::string>& pieces, const std::string& text) {
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos) return false;
        at = found + piece.size();
    }
    return true;
}

const char* code_page_932() {
    for (const char* name : {"CP932", "WINDOWS-31J"}) {
        const iconv_t converter = iconv_open("UTF-8", name);
        if (converter == reinterpret_cast<iconv_t>(-1)) continue;
        iconv_close(converter);
        return name;
    }
    return nullptr;
}

// A row of two texts (English and Japanese, in either order) has its one
// Japanese text in escapes, which the comment reads as it is; a row of
// more is pieces of one text (the words around a cell's place, a list's
// separators), which the comment holds in their order.
TEST(TextComments, EveryShiftJisTextSaysWhatItsCommentReads) {
    const char* encoding = code_page_932();
    if (encoding == nullptr) GTEST_SKIP() << "iconv has no CP932 (Shift_JIS as Windows has it) here";
    for (const char* source : kSources) {
        SCOPED_TRACE(source);
        std::ifstream in(std::string(GRIX_SOURCE_DIR) + "/" + source, std::ios::binary);
        ASSERT_TRUE(in.good()) << "cannot read " << source;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::vector<Pair> pairs = pairs_of(text);
        EXPECT_FALSE(pairs.empty()) << "no readable comment over a text";
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(::testing::Message() << source << ":" << pair.line << ": " << pair.readable);
            ASSERT_EQ(pair.fault, "");
            std::vector<std::string> decoded;
            std::size_t escaped = 0;
            for (const Literal& literal : pair.texts) {
                std::string utf8;
                EXPECT_TRUE(recode(literal.bytes, "UTF-8", encoding, &utf8)) << "not Shift_JIS: " << literal.bytes;
                decoded.push_back(utf8);
                escaped += literal.escaped ? 1 : 0;
            }
            if (pair.texts.size() <= 2) {
                ASSERT_EQ(escaped, 1u) << "a comment over no text in escapes, or over two";
                for (std::size_t i = 0; i < pair.texts.size(); ++i) {
                    if (pair.texts[i].escaped) {
                        EXPECT_EQ(decoded[i], pair.readable);
                    }
                }
            } else {
                EXPECT_TRUE(pieces_in_order(decoded, pair.readable)) << "pieces not in the comment, in order";
            }
        }
    }
}

}  // namespace
