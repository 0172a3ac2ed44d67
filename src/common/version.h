// The project's version, set in one place: the project() line of the build.
// The file that defines it is generated from version.cpp.in, so that a new
// version rebuilds that one file and nothing else.
#pragma once

// "1.1.0"
const char* grix_version();
