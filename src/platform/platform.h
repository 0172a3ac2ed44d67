// The thin layer between grix and the operating system. Each concern has its
// own header and, per platform, its own file (console_posix.cpp,
// console_win32.cpp, ...); the rest of the program includes this one header,
// so that it needs to know no more than that the platform layer is there.
#pragma once

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/search.h"
