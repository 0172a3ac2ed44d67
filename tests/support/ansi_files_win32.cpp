/*
 * Wraps the Win32 ANSI file calls so that a failure comes back as false, an unset flag or an empty
 * list; only ansi_remove_folder reports nothing. Relative names resolve against the process's
 * current folder, which EnteredFolder changes, so its object has to outlive the calls that count
 * on it.
 */
#include "support/ansi_files_win32.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

EnteredFolder::EnteredFolder(const std::string& folder) {
    char previous[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, previous);
    // A length of MAX_PATH or more means the path did not fit in the buffer. The folder is then
    // not entered, as there would be no way back.
    if (length == 0 || length >= MAX_PATH) return;
    previous_ = previous;
    entered_ = SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

EnteredFolder::~EnteredFolder() {
    if (entered_) SetCurrentDirectoryA(previous_.c_str());
}

bool ansi_make_folder(const std::string& name) { return CreateDirectoryA(name.c_str(), nullptr) != FALSE; }

bool ansi_write_file(const std::string& name, const std::string& bytes) {
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
                       written == bytes.size();
    // Closing comes first so that the handle is released after a failed or short write too.
    return CloseHandle(file) != FALSE && whole;
}

std::vector<std::string> ansi_names_in(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

void ansi_remove_folder(const std::string& folder) {
    // The list is complete before the first deletion, so no search is open meanwhile. A subfolder
    // stays, and RemoveDirectoryA then fails, as it takes only empty folders.
    for (const std::string& name : ansi_names_in(folder)) DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}
