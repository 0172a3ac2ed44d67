// The platform tests' folder: a fresh one per test, entered as the current
// directory, so that patterns without a directory search it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/console.h"

class PosixPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("grix_platform_" + std::to_string(random()));
        std::filesystem::create_directories(root_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
        platform_set_code_page(0);
    }
    void TearDown() override {
        platform_set_code_page(0);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }
    static void touch(const std::string& name) { std::ofstream(name, std::ios::binary) << "x"; }

    std::filesystem::path root_;
    std::filesystem::path previous_;
};
