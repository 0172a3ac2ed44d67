/*
 * Tells the kind of an input from its extension, or from its bytes where there is no name. The
 * name functions cut at the last dot and share one comparison that folds ASCII capitals, while
 * standard_input_kind tries its signs from the surest to the weakest.
 */
#include "view/input_kind.h"

#include <cstring>

#include "common/file_formats.h"

namespace {

// Only a is folded, so lower has to be in lower case already. Equal lengths are settled first,
// which keeps the loop inside both strings and stops ".pg" from passing for ".pgd".
bool same_nocase(const char* a, std::uint64_t count, const char* lower) {
    if (std::strlen(lower) != count) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

InputKind kind_from_extension(const char* ext, std::uint64_t count) {
    if (same_nocase(ext, count, PGD_EXTENSION)) return InputKind::pgd;
    if (same_nocase(ext, count, PID_EXTENSION)) return InputKind::pid;
    if (same_nocase(ext, count, PSP_EXTENSION)) return InputKind::psp;
    if (same_nocase(ext, count, SOURCE_EXTENSION)) return InputKind::source;
    return InputKind::unknown;
}

bool has_extension_nocase(const char* name, const char* lower_extension) {
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && same_nocase(dot, std::strlen(dot), lower_extension);
}

InputKind kind_from_name(const char* name) {
    // A dot is never the second byte of a double-byte character; a last dot
    // in a folder name leaves a separator in the rest, which matches nothing.
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr) return InputKind::unknown;
    return kind_from_extension(dot, std::strlen(dot));
}

// The order decides: bytes that start with the .pgd tag are a .pgd even with a width given, and
// 256 bytes with a width are a .psp, not a .pid. Each count is tested before memcmp so that short
// input is not read past its end.
InputKind standard_input_kind(const unsigned char* bytes, std::size_t count, bool width_given) {
    if (count >= PGD_TAG_BYTES && std::memcmp(bytes, PGD_TAG, PGD_TAG_BYTES) == 0) return InputKind::pgd;
    if (count >= SOURCE_MARKER_LENGTH && std::memcmp(bytes, SOURCE_MARKER, SOURCE_MARKER_LENGTH) == 0) {
        return InputKind::source;
    }
    if (width_given) return InputKind::psp;
    return count == ICON_BYTES ? InputKind::pid : InputKind::unknown;
}
