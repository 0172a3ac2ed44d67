// One environment variable as a test found it, put back when the test is
// done, so that a test's settings do not leak into the next one's or undo
// what the caller ran the tests with.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class SavedEnvVar {
public:
    explicit SavedEnvVar(const char* name) : name_(name) {
        if (const char* was = getenv(name)) saved_ = was;
    }
    ~SavedEnvVar() {
        if (saved_) {
            setenv(name_.c_str(), saved_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    SavedEnvVar(const SavedEnvVar&) = delete;
    SavedEnvVar& operator=(const SavedEnvVar&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};
