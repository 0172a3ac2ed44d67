// The size of the field every name and path lives in. Includes nothing of
// ours.
#pragma once

// 259 bytes and a zero.
inline constexpr int NAME_FIELD = 260;
