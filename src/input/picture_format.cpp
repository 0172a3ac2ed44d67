#include "input/picture_format.h"

namespace {

constexpr unsigned char kPngSignature[PICTURE_FIRST_BYTES] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool starts_with(const PictureFormatFacts& facts, const unsigned char* prefix, std::size_t count) {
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

    static constexpr unsigned char kBm[2] = {'B', 'M'};
    if (starts_with(facts, kPngSignature, sizeof kPngSignature)) {
        facts.format = PictureFileFormat::png;
    } else if (starts_with(facts, kBm, sizeof kBm)) {
        facts.format = PictureFileFormat::bmp;
    } else {
        facts.format = PictureFileFormat::unknown;
    }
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
