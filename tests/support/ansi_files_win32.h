// Files reached by the ANSI functions with names as grix is given them,
// for the cases whose full paths pass what std::filesystem reaches on
// Windows: relative to the current folder, which the case enters.
#pragma once

#include <string>
#include <vector>

// Enters the folder for as long as it lives, and goes back after.
class EnteredFolder {
public:
    explicit EnteredFolder(const std::string& folder);
    EnteredFolder(const EnteredFolder&) = delete;
    EnteredFolder& operator=(const EnteredFolder&) = delete;
    ~EnteredFolder();
    bool entered() const { return entered_; }

private:
    std::string previous_;
    bool entered_ = false;
};

bool ansi_make_folder(const std::string& name);
bool ansi_write_file(const std::string& name, const std::string& bytes);
// The names in the folder but "." and "..", sorted.
std::vector<std::string> ansi_names_in(const std::string& folder);
// The folder's files, then the folder.
void ansi_remove_folder(const std::string& folder);
