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

FirstBytesText first_bytes_text(const PictureFormatFacts& facts) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    FirstBytesText out{};
    std::size_t at = 0;
    const std::size_t count = facts.first_count < PICTURE_FIRST_BYTES ? facts.first_count : PICTURE_FIRST_BYTES;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out.text[at++] = ' ';
        out.text[at++] = kDigits[facts.first[i] >> 4];
        out.text[at++] = kDigits[facts.first[i] & 0x0F];
    }
    out.text[at] = '\0';
    return out;
}
