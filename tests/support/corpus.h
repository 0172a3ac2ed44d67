// Where the public test suites (BMP Suite, PngSuite) lie, and the skip for a
// clone that has no copy of them beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The folder given at configure time (GRIX_CORPUS_DIR), which holds
// bmpsuite/ and pngsuite/.
inline std::string corpus_dir() { return GRIX_CORPUS_DIR; }

// Empty when corpus_dir()/suite is a folder; otherwise the reason to skip.
inline std::string corpus_missing(const char* suite) {
    const std::filesystem::path folder = std::filesystem::path(corpus_dir()) / suite;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    return "no " + std::string(suite) + " corpus at " + folder.string() +
           ": configure with -DGRIX_CORPUS_DIR=<folder holding bmpsuite/ and pngsuite/> "
           "to point at a copy of the public BMP Suite and PngSuite";
}

// Skips the running test when the suite's folder is missing.
#define GRIX_REQUIRE_CORPUS(suite)                                      \
    do {                                                                \
        const std::string grix_missing_corpus = corpus_missing(suite);  \
        if (!grix_missing_corpus.empty()) GTEST_SKIP() << grix_missing_corpus; \
    } while (false)
