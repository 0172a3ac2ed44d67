/*
 * Looks at the first character alone, so an empty argument is no option.
 */
#include "platform/command_line.h"

bool platform_slash_starts_option(const char* argument) { return argument[0] == '/'; }
