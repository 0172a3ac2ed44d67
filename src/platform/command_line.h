// What the command line means on this platform.
#pragma once

// Whether an argument that begins with "/" is an option argument. On Windows
// it always is. On POSIX names begin with "/" too, so one that holds a
// further "/" or a "." (/home/me/a.bmp, /a.bmp) is a name, and the rest
// (/s, /1r, /?) are options as everywhere.
bool platform_slash_starts_option(const char* argument);
