// The size of the field every name and path lives in: the system's longest
// path (MAX_PATH on Windows), 259 bytes and a zero. Includes nothing.
#pragma once

inline constexpr int NAME_FIELD = 260;
