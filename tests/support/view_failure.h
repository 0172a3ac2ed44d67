// How a failed grix-view run reads on standard error in a pipe: the line of
// the file in the locale's language (English in the C locale), then the
// status's message as grix-view's messages reach a pipe
// (expected_view_message). Where the runs get Japanese
// (Windows on a Japanese system) the line is compared up to its first ": ",
// the file's name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/grix_e2e.h"
#include "support/process_runner.h"
#include "view/view_texts.h"

inline void expect_view_failure(const ProcessResult& r, Status status, const std::string& english_line) {
    EXPECT_EQ(status_of(r), status) << english_line;
    const std::string message = expected_view_message(status);
    if (runs_in_english()) {
        EXPECT_EQ(r.err, error_text(english_line) + message);
        return;
    }
    const std::string name = english_line.substr(0, english_line.find(": ") + 2);
    EXPECT_EQ(r.err.substr(0, name.size()), name) << r.err;
    ASSERT_GE(r.err.size(), message.size());
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
}
