// A fresh folder under the system's temporary folder, removed with its
// contents when the test is done.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

struct ScratchDir {
    std::filesystem::path path;

    ScratchDir() {
        std::random_device seed;
        std::mt19937_64 pick(seed());
        for (;;) {
            path = std::filesystem::temp_directory_path() / ("grix-test-" + std::to_string(pick()));
            if (std::filesystem::create_directory(path)) break;
        }
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
};
