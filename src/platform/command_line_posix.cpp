/*
 * Searches past the leading slash for another slash or a dot; a lone "/" has neither and counts as
 * an option.
 */
#include <cstring>

#include "platform/command_line.h"

bool platform_slash_starts_option(const char* argument) {
    return argument[0] == '/' && std::strpbrk(argument + 1, "/.") == nullptr;
}
