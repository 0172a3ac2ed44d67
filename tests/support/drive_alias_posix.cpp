/*
 * Every folder gets the empty string; the argument is not looked at.
 */
#include "support/drive_alias.h"

std::string drive_alias(const std::string&) { return ""; }
