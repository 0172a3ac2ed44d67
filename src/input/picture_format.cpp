/*
 * Keeps up to the first eight bytes of a file and asks the reader table whose signature they
 * carry. The same record then serves other_format_name, which matches formats that have no reader
 * against a short list of prefixes.
 */
#include "input/picture_format.h"

#include "input/picture_readers.h"

namespace {

bool starts_with(const PictureFormatFacts& facts, const unsigned char* prefix, std::size_t count) {
    // A prefix longer than the bytes kept does not match: FF D8 alone is not taken for a JPEG,
    // whose prefix has three bytes.
    if (facts.first_count < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (facts.first[i] != prefix[i]) return false;
    }
    return true;
}

}  // namespace

PictureFormatFacts recognise_picture_format(const unsigned char* bytes, std::size_t size) {
    PictureFormatFacts facts{};
    const std::size_t kept = size < PICTURE_FIRST_BYTES ? size : PICTURE_FIRST_BYTES;
    for (std::size_t i = 0; i < kept; ++i) facts.first[i] = bytes[i];
    facts.first_count = static_cast<std::uint8_t>(kept);

    // Only the kept bytes are offered, so a signature longer than PICTURE_FIRST_BYTES could not be
    // recognised here.
    const PictureReader* reader = find_picture_reader(facts.first, facts.first_count);
    facts.format = reader != nullptr ? reader->format : PictureFileFormat::unknown;
    return facts;
}

const char* other_format_name(const PictureFormatFacts& facts) {
    struct Signature {
        const char* bytes;
        std::size_t length;
        const char* name;
    };
    static constexpr Signature kOthers[] = {
        {"GIF8", 4, "GIF"},
        {"\xFF\xD8\xFF", 3, "JPEG"},
        {"PMBP", 4, ".pgd"},
    };
    for (const Signature& other : kOthers) {
        if (starts_with(facts, reinterpret_cast<const unsigned char*>(other.bytes), other.length)) return other.name;
    }
    return nullptr;
}
