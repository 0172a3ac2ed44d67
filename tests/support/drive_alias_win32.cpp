#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cctype>

#include "support/drive_alias.h"

namespace {

// The file identity of a folder, or false when it cannot be opened.
bool folder_identity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = GetFileInformationByHandle(h, info) != FALSE;
    CloseHandle(h);
    return ok;
}

}  // namespace

std::string drive_alias(const std::string& folder) {
    BY_HANDLE_FILE_INFORMATION own;
    if (folder.size() < 2 || folder[1] != ':' || !folder_identity(folder, &own)) return "";
    // Every letter is tried: a drive that Wine maps later than its start is
    // missing from GetLogicalDrives. No message box for an empty drive.
    const UINT previous_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const int own_letter = std::toupper(static_cast<unsigned char>(folder[0]));
    std::string found;
    for (int i = 0; i < 26 && found.empty(); ++i) {
        const std::string letter = std::string(1, static_cast<char>('A' + i)) + ":";
        if (letter[0] == own_letter) continue;
        BY_HANDLE_FILE_INFORMATION other;
        if (folder_identity(letter + folder.substr(2), &other) &&
            other.dwVolumeSerialNumber == own.dwVolumeSerialNumber &&
            other.nFileIndexHigh == own.nFileIndexHigh && other.nFileIndexLow == own.nFileIndexLow) {
            found = letter;
        }
    }
    SetErrorMode(previous_mode);
    return found;
}
