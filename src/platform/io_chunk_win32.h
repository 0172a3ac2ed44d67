// The pieces that ReadFile and WriteFile are handed, for the files and the
// console's exact bytes alike.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>

namespace win32_io {

// The largest piece handed to one ReadFile / WriteFile call.
constexpr DWORD kChunk = 1u << 30;

inline DWORD chunk_of(std::size_t count) { return count > kChunk ? kChunk : static_cast<DWORD>(count); }

}  // namespace win32_io
