// What the tests of a game's build share: its files, a shell in its folder,
// and grix installed into a prefix as a user's `cmake --install` puts it,
// with the CMake package the game finds there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/process_runner.h"

std::string read_text(const std::filesystem::path& path);
// Makes the folders above the file when missing.
void write_text(const std::filesystem::path& path, const std::string& text);

// A PNG sprite in the four greys, width x height pixels.
std::string sprite_png(std::uint32_t width, std::uint32_t height);

// bash -c LINE in the folder, in the C locale.
ProcessResult shell_in(const std::filesystem::path& folder, const std::string& line);

// The prefix into which this build of grix is installed, once per test
// program (a case may touch its grix to see what a new one rebuilds). Empty when the build
// installs no package (GRIX_INSTALL=OFF); `why` then says so.
std::filesystem::path installed_grix_prefix(std::string* why);

// How many lines of `log` hold `text`.
int lines_holding(const std::string& log, const std::string& text);
