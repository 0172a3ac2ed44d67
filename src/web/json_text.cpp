/*
 * Builds JSON text piece by piece in one growing, zero-terminated buffer. The json_ functions add
 * keys, values and commas through append, and the comma is decided from the last byte written, so
 * no nesting state is kept. A failed allocation is remembered: later appends do nothing and text()
 * gives an empty string, so a caller can write everything and check once at the end.
 */
#include "web/json_text.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

JsonText::JsonText(JsonText&& other) noexcept
    : bytes_(other.bytes_), used_(other.used_), capacity_(other.capacity_), failed_(other.failed_) {
    other.bytes_ = nullptr;
    other.used_ = other.capacity_ = 0;
    other.failed_ = false;
}

JsonText& JsonText::operator=(JsonText&& other) noexcept {
    // Without this test a self-move would free the buffer and then lose it.
    if (this != &other) {
        std::free(bytes_);
        bytes_ = other.bytes_;
        used_ = other.used_;
        capacity_ = other.capacity_;
        failed_ = other.failed_;
        other.bytes_ = nullptr;
        other.used_ = other.capacity_ = 0;
        other.failed_ = false;
    }
    return *this;
}

JsonText::~JsonText() { std::free(bytes_); }

const char* JsonText::text() const { return failed_ || bytes_ == nullptr ? "" : bytes_; }

void JsonText::append(std::string_view bytes) {
    if (failed_) return;
    // Room for the bytes and the terminator, doubling so that a long record
    // is copied a few times, not once a piece.
    if (bytes.size() + 1 > capacity_ - used_) {
        std::size_t capacity = capacity_ < 256 ? 256 : capacity_;
        while (bytes.size() + 1 > capacity - used_) {
            // Doubling beyond this point would wrap around.
            if (capacity > SIZE_MAX / 2) {
                failed_ = true;
                return;
            }
            capacity *= 2;
        }
        char* grown = static_cast<char*>(std::realloc(bytes_, capacity));
        // A failed realloc leaves the old block valid; bytes_ still owns it and the destructor
        // frees it.
        if (grown == nullptr) {
            failed_ = true;
            return;
        }
        bytes_ = grown;
        capacity_ = capacity;
    }
    std::memcpy(bytes_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    bytes_[used_] = '\0';
}

namespace {

// No comma at the start, after an opening bracket or after a key's colon. A string value ends in
// its closing quote, so a bracket inside its text cannot be mistaken for one of these.
void separate(JsonText* json) {
    const char last = json->last();
    if (last != '\0' && last != '{' && last != '[' && last != ':') json->append(",");
}

constexpr char kHex[] = "0123456789abcdef";

void escaped(JsonText* json, unsigned char byte) {
    switch (byte) {
        case '"': json->append("\\\""); return;
        case '\\': json->append("\\\\"); return;
        case '\n': json->append("\\n"); return;
        case '\r': json->append("\\r"); return;
        case '\t': json->append("\\t"); return;
        default: break;
    }
    const char unit[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
    json->append(std::string_view(unit, sizeof unit));
}

// Runs of bytes that need no escape go in one piece.
void quoted(JsonText* json, std::string_view text, bool escape_high) {
    json->append("\"");
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool plain = byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0x7F && !(escape_high && byte >= 0x80);
        if (plain) continue;
        json->append(text.substr(start, i - start));
        escaped(json, byte);
        start = i + 1;
    }
    json->append(text.substr(start));
    json->append("\"");
}

}  // namespace

void json_key(JsonText* json, std::string_view key) {
    separate(json);
    quoted(json, key, true);
    json->append(":");
}

// Call before each array element; the value functions write no comma themselves.
void json_item(JsonText* json) { separate(json); }

// High bytes are copied as they are, so text must already be valid UTF-8; json_bytes takes bytes
// in any encoding and yields pure ASCII.
void json_utf8(JsonText* json, std::string_view text) { quoted(json, text, false); }

void json_bytes(JsonText* json, std::string_view bytes) { quoted(json, bytes, true); }

void json_utf8_or_null(JsonText* json, const char* text) {
    if (text == nullptr) {
        json_null(json);
    } else {
        json_utf8(json, text);
    }
}

void json_int(JsonText* json, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    json->append(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void json_bool(JsonText* json, bool value) { json->append(value ? "true" : "false"); }

void json_null(JsonText* json) { json->append("null"); }
