// A folder tree in memory behind the table of platform/file_system.h, so
// that the rules of a run's plan (names, links, folders, the name rules of
// POSIX and Windows alike) are tried on every platform without a disk.
// Names are compared by the tree's rule, separators of either kind; "." and
// empty parts are left out, so "a//b/./c" is "a/b/c". A link is a second
// name of a file: the same identity, the same bytes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

class MemoryFiles {
public:
    explicit MemoryFiles(NameRule rule);
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    // The table; it stays the tree's as long as the tree lives.
    const FileSystem& files() const { return table_; }

    // A file of these bytes, its folders made as needed.
    void add_file(const std::string& path, const std::string& bytes = "x");
    void add_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // A folder and those above it.
    void add_folder(const std::string& path);
    // A second name of the file at target, as a link that is followed.
    void add_link(const std::string& path, const std::string& target);
    // Creating the file or folder at path fails as for a user without the
    // right (access denied); writing it fails as on a full disk.
    void refuse_create(const std::string& path);
    void refuse_write(const std::string& path);
    // The next look at path's identity answers with the file at as: a file
    // another run replaced in between, whose number a new file took.
    void seem_once(const std::string& path, const std::string& as);

    bool is_file(const std::string& path) const;
    bool is_folder(const std::string& path) const;
    std::string bytes(const std::string& path) const;  // empty for none
    // The files and folders replaced or made, in their order, as the names given.
    const std::vector<std::string>& made() const { return made_; }
    // The names removed, in their order.
    const std::vector<std::string>& removed() const { return removed_; }

    struct Node {
        bool folder = false;
        std::string name;  // the last part, as it was given
        std::shared_ptr<std::string> bytes;
        std::uint64_t index = 0;
        bool link = false;  // a second name given by add_link
    };

private:
    friend struct MemoryTable;
    std::string key(const std::string& path) const;  // the canonical name by the rule; "" is the current folder
    const Node* find(const std::string& path) const;
    Node* make_node(const std::string& path, bool folder);

    NameRule rule_;
    FileSystem table_;
    std::map<std::string, Node> nodes_;
    std::vector<std::string> refused_create_;
    std::vector<std::string> refused_write_;
    mutable std::map<std::string, std::string> seem_once_;  // key of a path: the path it seems
    std::vector<std::string> made_;
    std::vector<std::string> removed_;
    std::uint64_t next_index_ = 1;
    SystemError last_error_{SystemReason::unknown, 0};
};
