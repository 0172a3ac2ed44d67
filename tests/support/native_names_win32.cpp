/*
 * Converts names between narrow bytes and the wide strings inside std::filesystem paths. Both
 * directions call the system twice, first for the length and then to fill a string of that length,
 * and both use the same code page, so a name that the page can express comes back unchanged.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "support/native_names.h"

#include "platform/platform.h"

// Paths hold UTF-16; the bytes are in the ANSI code page, as for the -A
// functions that grix calls.
namespace {

std::string to_ansi(const std::wstring& wide) {
    // The system call treats a length of zero as an error, so an empty name is answered here.
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // The size is passed instead of -1, so the length counts no closing zero. It can exceed the
    // number of wide characters, since some code pages use two bytes for one.
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::filesystem::path path_from_bytes(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // Here the length may be smaller than the byte count, for the same reason.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return std::filesystem::path(wide);
}

std::string generic_bytes(const std::filesystem::path& path) { return to_ansi(path.generic_wstring()); }

std::string native_bytes(const std::filesystem::path& path) { return to_ansi(path.wstring()); }

unsigned names_code_page() { return GetACP(); }

// Asks the platform code inside the test process and takes its answer to hold for the grix it
// starts.
bool runs_in_english() {
    platform_init();
    return platform_message_language() == MessageLanguage::english;
}
