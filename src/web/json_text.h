// The JSON texts the core hands the page: a record of a run, a note, the
// option table. Written piece by piece into one growing buffer that never
// throws: a piece that does not fit the memory left marks the text failed,
// and the caller hands over nothing rather than half a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class JsonText {
public:
    JsonText() = default;
    JsonText(JsonText&& other) noexcept;
    JsonText& operator=(JsonText&& other) noexcept;
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;
    ~JsonText();

    // The text so far, zero-terminated; "" when nothing was written or
    // memory ran out.
    const char* text() const;
    std::size_t size() const { return failed_ ? 0 : used_; }
    bool failed() const { return failed_; }

    void append(std::string_view bytes);
    // The last byte written, '\0' before the first.
    char last() const { return used_ > 0 ? bytes_[used_ - 1] : '\0'; }

private:
    char* bytes_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    bool failed_ = false;
};

// Starts a member of an object: the comma that parts it from the one before
// (none after "{" or "["), the quoted key and ":".
void json_key(JsonText* json, std::string_view key);

// Starts an element of an array: the comma, as json_key.
void json_item(JsonText* json);

// A string of UTF-8 (file names, which the browser gave in UTF-8): quotes,
// backslashes and control bytes escaped, every other byte as it is.
void json_utf8(JsonText* json, std::string_view text);

// A string of bytes in another code set (Shift_JIS): every byte from 0x80 on
// as \u0080 to \u00ff, one code unit a byte, so that the reader gets the
// bytes back and decodes them with the code set's own decoder.
void json_bytes(JsonText* json, std::string_view bytes);

// A null pointer is null.
void json_utf8_or_null(JsonText* json, const char* text);

void json_int(JsonText* json, std::int64_t value);
void json_bool(JsonText* json, bool value);
void json_null(JsonText* json);
