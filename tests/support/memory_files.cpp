/*
 * Keeps a tree of files and folders in memory and offers it through a table of file functions, so
 * that code written against the table can be tested without a disk. The table passes the
 * MemoryFiles object to the functions of MemoryTable as their context, and they look paths up in
 * nodes_ by the form that key gives them. Tests fill the tree with the add functions and arrange
 * failures with the refuse functions and seem_once. New contents are collected in full before the
 * tree changes: a single replacement goes in at once, a set waits for its commit. The functions
 * that report a reason leave it in last_error_ through fail, and made_ and removed_ record the
 * changes made through the table in their order.
 */
#include "support/memory_files.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/console.h"

namespace {

// A backslash byte may also be the second half of a Shift_JIS character, so loops over a name have
// to step over double-byte characters before they ask this.
bool is_separator(char c) { return c == '/' || c == '\\'; }

// ".." takes back the part before it; those above the tree stay.
void add_part(std::vector<std::string>* parts, const std::string& part) {
    // Empty parts come from doubled or trailing separators, so "a//b/" has the same parts as
    // "a/b".
    if (part.empty() || part == ".") return;
    // "a/../../b" becomes "..", "b": the first ".." takes back "a", the second finds nothing to
    // take back and is kept.
    if (part == ".." && !parts->empty() && parts->back() != "..") {
        parts->pop_back();
        return;
    }
    parts->push_back(part);
}

// The parts of a name between its separators, never splitting a
// double-byte character.
std::vector<std::string> parts_of(const std::string& name, bool* absolute) {
    std::vector<std::string> parts;
    std::string part;
    *absolute = !name.empty() && is_separator(name[0]);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Both bytes are taken together, so a second byte that looks like a backslash does not
        // split the name. A lead byte at the very end has no partner and is taken alone.
        if (platform_is_lead_byte(c) && i + 1 < name.size()) {
            part += name.substr(i, 2);
            ++i;
        } else if (is_separator(name[i])) {
            add_part(&parts, part);
            part.clear();
        } else {
            part += name[i];
        }
    }
    // The last part has no separator after it to trigger this; after a trailing separator it is
    // empty and is dropped.
    add_part(&parts, part);
    return parts;
}

// Joins only the first count parts, which lets way_is_broken name each folder above a path: of a,
// b, c with count 2 it makes "a/b", or "/a/b" when absolute.
std::string joined(const std::vector<std::string>& parts, std::size_t count, bool absolute) {
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    return out;
}

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// As the platforms' searches match: "*" and "?", ASCII letters in either case.
bool matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    // The star either takes nothing or takes one byte and stays. For "*.bmp" and "a.BMP" it takes
    // the "a", then takes nothing, and the rest matches with its letters folded.
    if (*pattern == '*') return matches(pattern + 1, name) || (*name != '\0' && matches(pattern, name + 1));
    // Stops "?" from matching the end of the name, where the step below would read past the
    // terminator.
    if (*name == '\0') return false;
    return (*pattern == '?' || fold(*pattern) == fold(*name)) && matches(pattern + 1, name + 1);
}

// As the platforms' searches order: letters folded, then byte for byte.
bool before(const std::string& a, const std::string& b) {
    for (std::size_t i = 0;; ++i) {
        // A name that has run out counts as 0, so it sorts before its longer forms. Folding puts
        // "a.bmp" before "B.bmp", although the byte of "a" is the larger one.
        const auto x = static_cast<unsigned char>(i < a.size() ? fold(a[i]) : '\0');
        const auto y = static_cast<unsigned char>(i < b.size() ? fold(b[i]) : '\0');
        if (x != y) return x < y;
        if (x == '\0') break;
    }
    // Reached only when the names are equal apart from case; the plain comparison then settles the
    // order, "A" before "a".
    return a < b;
}

}  // namespace

// The table's functions, each with the tree as its context.
struct MemoryTable {
    static MemoryFiles& tree(void* context) { return *static_cast<MemoryFiles*>(context); }

    // Returns false so that a caller can record the reason and return in one statement. A later
    // success does not reset the reason.
    static bool fail(MemoryFiles& files, SystemReason reason) {
        files.last_error_ = SystemError{reason, 0};
        return false;
    }

    // Whether a folder above the name is missing, or is a file.
    static bool way_is_broken(const MemoryFiles& files, const std::string& path, bool* through_file) {
        bool absolute = false;
        const std::vector<std::string> parts = parts_of(path, &absolute);
        *through_file = false;
        // Starts at one part and stops short of the full name: for "a/b/c" it checks "a" and
        // "a/b". A name of a single part has nothing above it to check.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const MemoryFiles::Node* node = files.find(joined(parts, i, absolute));
            if (node == nullptr) return true;
            if (!node->folder) {
                *through_file = true;
                return true;
            }
        }
        return false;
    }

    static bool kind(void* context, const char* path, PathKind* kind) {
        const MemoryFiles& files = tree(context);
        bool through_file = false;
        // A name below a file is reported as other, and a name below a missing folder as missing.
        // The function returns true in either case, as the tree can always answer.
        if (way_is_broken(files, path, &through_file)) {
            *kind = through_file ? PathKind::other : PathKind::missing;
            return true;
        }
        const MemoryFiles::Node* node = files.find(path);
        *kind = node == nullptr ? PathKind::missing : node->folder ? PathKind::folder : PathKind::other;
        return true;
    }

    static bool identity(void* context, const char* path, FileIdentity* identity) {
        const MemoryFiles& files = tree(context);
        const auto seeming = files.seem_once_.find(files.key(path));
        std::string as = path;
        if (seeming != files.seem_once_.end()) {
            as = seeming->second;
            // Used up by the first question, so the next one about the same path gets its own
            // identity again. This lets a test change what a name refers to between two checks.
            files.seem_once_.erase(seeming);
        }
        // A link made by add_link carries the index of its target, so both names give the same
        // identity.
        const MemoryFiles::Node* node = files.find(as);
        if (node == nullptr) return false;
        *identity = FileIdentity{1, node->index};
        return true;
    }

    static SearchReason search(void* context, const char* pattern, FoundName found, void* found_context) {
        const MemoryFiles& files = tree(context);
        const std::string text = pattern;
        std::size_t folder_end = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (platform_is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
                ++i;
            } else if (is_separator(text[i])) {
                // One past the last separator, so the folder keeps it: "in/a*.bmp" gives 3, the
                // folder "in/" and the pattern "a*.bmp". Without a separator the folder is empty,
                // which is the tree's own.
                folder_end = i + 1;
            }
        }
        const std::string folder = text.substr(0, folder_end);
        const MemoryFiles::Node* node = files.find(folder);
        if (node == nullptr || !node->folder) return SearchReason::no_entry;
        const std::string folder_key = files.key(folder);
        const std::string last = text.substr(folder_end);
        // A folder's own entries come first, as the systems list them.
        std::vector<std::string> names;
        for (const char* own : {".", ".."}) {
            if (matches(last.c_str(), own)) names.push_back(own);
        }
        for (const auto& [key, entry] : files.nodes_) {
            const std::size_t cut = key.rfind('/');
            // A cut at 0 keeps the slash, so the parent of "/a" is "/", while that of "in/a" is
            // "in" and that of "a" is empty.
            const std::string parent = cut == std::string::npos ? "" : key.substr(0, cut == 0 ? 1 : cut);
            // The parent is compared in key form, but the pattern is matched against the name as
            // it was spelled when the entry was made.
            if (parent != folder_key || !matches(last.c_str(), entry.name.c_str())) continue;
            // Entries whose names start with the prefix of unfinished files are left out of the
            // results.
            if (entry.name.compare(0, UNFINISHED_PREFIX_LENGTH, UNFINISHED_PREFIX) == 0) continue;
            names.push_back(entry.name);
        }
        if (names.empty()) return SearchReason::no_entry;
        std::sort(names.begin(), names.end(), before);
        // The names are copies, so the callback can change the tree without disturbing this loop.
        // Its false ends the listing, and the search still counts as found.
        for (const std::string& name : names) {
            if (!found(found_context, name.c_str())) break;
        }
        return SearchReason::found;
    }

    // A handle is the index of a node, not a pointer. Names linked to one file share its index and
    // its bytes, so whichever is met first will do; null means that no file has this index any
    // longer.
    static const std::shared_ptr<std::string>* handle_of(const MemoryFiles& files, FileHandle file) {
        for (const auto& [key, node] : files.nodes_) {
            if (!node.folder && node.index == static_cast<std::uint64_t>(file.value)) return &node.bytes;
        }
        return nullptr;
    }

    static bool open_read(void* context, const char* path, FileHandle* file, std::uint64_t* length) {
        MemoryFiles& files = tree(context);
        const MemoryFiles::Node* node = files.find(path);
        bool through_file = false;
        if (node == nullptr) {
            // Looks further up only after the name was not found, to tell a missing file from a
            // missing folder or a file standing in the way.
            const bool broken = way_is_broken(files, path, &through_file);
            return fail(files, broken ? SystemReason::no_such_folder : SystemReason::no_such_file);
        }
        if (node->folder) return fail(files, SystemReason::is_folder);
        file->value = static_cast<std::intptr_t>(node->index);
        if (length != nullptr) *length = node->bytes->size();
        return true;
    }

    static std::int64_t read_at(void* context, FileHandle file, std::uint64_t offset, void* bytes, std::size_t count) {
        MemoryFiles& files = tree(context);
        const std::shared_ptr<std::string>* held = handle_of(files, file);
        if (held == nullptr) {
            fail(files, SystemReason::io_error);
            return -1;
        }
        const std::string& text = **held;
        // At or past the end the answer is 0 bytes, which is different from the -1 of a failure.
        // It also keeps the subtraction below from wrapping round.
        if (offset >= text.size()) return 0;
        // Shortens a read that runs over the end: 4 bytes asked for at offset 8 of a 10 byte file
        // deliver 2.
        const std::size_t delivered = std::min(count, text.size() - static_cast<std::size_t>(offset));
        std::memcpy(bytes, text.data() + offset, delivered);
        return static_cast<std::int64_t>(delivered);
    }

    // Opening a file reserves nothing in the tree, so there is nothing to give back.
    static void close(void*, FileHandle) {}

    // Takes the place of the output file while content writes. refused is settled before the first
    // write.
    struct Collected {
        std::string bytes;
        bool refused;
    };

    static bool collect(void* context, const char* bytes, std::size_t count) {
        Collected* collected = static_cast<Collected*>(context);
        // The false reaches content as a failed write, and nothing is collected.
        if (collected->refused) return false;
        collected->bytes.append(bytes, count);
        return true;
    }

    // Whether the name may be made: its folder is there, and it is not refused.
    static bool may_make(MemoryFiles& files, const std::string& path) {
        bool through_file = false;
        if (way_is_broken(files, path, &through_file)) return fail(files, SystemReason::no_such_folder);
        const std::string key = files.key(path);
        // Keys are compared, so another spelling of a refused name is refused too where the name
        // rule treats the two as the same.
        if (std::find(files.refused_create_.begin(), files.refused_create_.end(), key) != files.refused_create_.end()) {
            return fail(files, SystemReason::access_denied);
        }
        return true;
    }

    // The bytes content produces for the file at path, as a replacement
    // would take them: refused for a folder there, a refused name, a
    // refused write. done leaves them in *bytes.
    static Replaced produce(MemoryFiles& files, const char* path, FileContent content, void* content_context,
                            std::string* bytes) {
        // Checked before the refusals, so a folder at the path is reported as is_folder even when
        // its name is also refused.
        const MemoryFiles::Node* existing = files.find(path);
        if (existing != nullptr && existing->folder) {
            fail(files, SystemReason::is_folder);
            return Replaced::not_created;
        }
        if (!may_make(files, path)) return Replaced::not_created;
        const std::string key = files.key(path);
        Collected collected{{}, std::find(files.refused_write_.begin(), files.refused_write_.end(), key) !=
                                    files.refused_write_.end()};
        // Any false from content is recorded as no_space, whether a write was refused or content
        // gave up by itself. The tree has not been touched, so an existing file keeps its old
        // bytes.
        if (!content(content_context, ByteSink{&collected, collect})) {
            fail(files, SystemReason::no_space);
            return Replaced::not_written;
        }
        *bytes = std::move(collected.bytes);
        return Replaced::done;
    }

    static Replaced replace(void* context, const char* path, FileContent content, void* content_context) {
        MemoryFiles& files = tree(context);
        std::string bytes;
        const Replaced produced = produce(files, path, content, content_context, &bytes);
        if (produced != Replaced::done) return produced;
        // An existing file keeps its node and with it its index, so its identity is the same after
        // the replacement.
        MemoryFiles::Node* node = files.make_node(path, false);
        *node->bytes = bytes;  // a link's other names see the new bytes, as through a symbolic link
        files.made_.push_back(path);
        return Replaced::done;
    }

    // The files of a set, kept until the commit puts them all in place.
    struct Staged {
        std::string path;
        std::string bytes;
        bool last;
    };
    struct Set {
        std::vector<Staged> files;
    };

    // The set belongs to the caller until set_end deletes it.
    static void* set_begin(void*) { return new Set; }

    static Replaced set_replace(void* context, void* set, const char* path, FileContent content,
                                void* content_context, bool last) {
        MemoryFiles& files = tree(context);
        std::string bytes;
        const Replaced produced = produce(files, path, content, content_context, &bytes);
        if (produced != Replaced::done) return produced;
        // Only staged: until the commit a lookup of the path still finds the old file, or none.
        static_cast<Set*>(set)->files.push_back(Staged{path, std::move(bytes), last});
        return Replaced::done;
    }

    static bool set_commit(void* context, void* set, char*) {
        MemoryFiles& files = tree(context);
        // Two passes put the files marked last behind the others and keep the staging order within
        // each group: a marked last, then b and c, are made as b, c, a.
        for (const bool last : {false, true}) {
            for (const Staged& staged : static_cast<Set*>(set)->files) {
                if (staged.last != last) continue;
                *files.make_node(staged.path, false)->bytes = staged.bytes;
                files.made_.push_back(staged.path);
            }
        }
        // Emptied so that a second commit of the same set would not put the files in place again.
        static_cast<Set*>(set)->files.clear();
        return true;
    }

    // Without a commit the staged files simply go with the set and the tree stays as it was.
    static void set_end(void*, void* set) { delete static_cast<Set*>(set); }

    static bool make_folder(void* context, const char* path) {
        MemoryFiles& files = tree(context);
        // EEXIST has no reason of its own.
        if (files.find(path) != nullptr) return fail(files, SystemReason::unknown);
        // The folder above must already exist here, unlike in add_folder, which makes the whole
        // way.
        if (!may_make(files, path)) return false;
        files.make_node(path, true);
        files.made_.push_back(path);
        return true;
    }

    // A link's name is never removed, as the real table does not.
    static bool remove(void* context, const char* path, const FileIdentity* identity) {
        MemoryFiles& files = tree(context);
        const MemoryFiles::Node* node = files.find(path);
        if (node == nullptr) return fail(files, SystemReason::no_such_file);
        // The index must still be the one the caller saw, so a name that has come to stand for
        // another file since then is not removed.
        if (node->folder || node->link || node->index != identity->index) {
            return fail(files, SystemReason::not_regular_file);
        }
        files.nodes_.erase(files.key(path));
        files.removed_.push_back(path);
        return true;
    }

    static SystemError last_error(void* context) { return tree(context).last_error_; }
};

// The table holds the address of this object as its context, so it is usable only while the object
// lives there. The functions are listed by position and must follow the order of the table's
// fields.
MemoryFiles::MemoryFiles(NameRule rule)
    : rule_(rule),
      table_{this,
             rule,
             MemoryTable::kind,
             MemoryTable::identity,
             MemoryTable::search,
             MemoryTable::open_read,
             MemoryTable::read_at,
             MemoryTable::close,
             MemoryTable::replace,
             MemoryTable::set_begin,
             MemoryTable::set_replace,
             MemoryTable::set_commit,
             MemoryTable::set_end,
             MemoryTable::make_folder,
             MemoryTable::remove,
             MemoryTable::last_error} {}

std::string MemoryFiles::key(const std::string& path) const {
    char key[NAME_KEY_BYTES];
    // Names that name_key turns down all share this one key, so they cannot be told apart.
    if (!name_key(rule_, path.c_str(), key)) return "\n too long";
    bool absolute = false;
    // Settles separators and dots after the name rule has been applied, so "a/./b" and "a//b" lead
    // to the same node as "a/b".
    const std::vector<std::string> parts = parts_of(key, &absolute);
    return joined(parts, parts.size(), absolute);
}

const MemoryFiles::Node* MemoryFiles::find(const std::string& path) const {
    // Stands for folders that have no entry in nodes_. Its bytes pointer is null, so callers must
    // check folder before they touch bytes.
    static const Node folder{true, "", nullptr, 0, false};
    const std::string k = key(path);
    // The tree's own folder, the root, and the folders above the tree.
    if (k.empty() || k == "/" || k == ".." || k.compare(0, 3, "../") == 0) return &folder;
    const auto at = nodes_.find(k);
    return at == nodes_.end() ? nullptr : &at->second;
}

MemoryFiles::Node* MemoryFiles::make_node(const std::string& path, bool folder) {
    const std::string k = key(path);
    const auto at = nodes_.find(k);
    // An existing node comes back unchanged and the folder argument is ignored; its bytes are
    // replaced only if the caller does so.
    if (at != nodes_.end()) return &at->second;
    bool absolute = false;
    const std::vector<std::string> parts = parts_of(path, &absolute);
    // The node keeps the last part as spelled, for searches to report, while the key may differ
    // from it. The bytes start as an empty string, so a caller can assign to them at once.
    Node node{folder, parts.empty() ? "" : parts.back(), std::make_shared<std::string>(), next_index_++};
    return &nodes_.emplace(k, node).first->second;
}

void MemoryFiles::add_folder(const std::string& path) {
    bool absolute = false;
    const std::vector<std::string> parts = parts_of(path, &absolute);
    // Makes one level after another: "a/b/c" gives "a", "a/b" and "a/b/c". Levels that are already
    // there stay as they are.
    for (std::size_t i = 1; i <= parts.size(); ++i) make_node(joined(parts, i, absolute), true);
}

void MemoryFiles::add_file(const std::string& path, const std::string& bytes) {
    bool absolute = false;
    const std::vector<std::string> parts = parts_of(path, &absolute);
    // The folders above come first, as open_read and search expect them. Files added this way are
    // not entered in made_, which is left to what goes through the table.
    if (parts.size() > 1) add_folder(joined(parts, parts.size() - 1, absolute));
    *make_node(path, false)->bytes = bytes;
}

void MemoryFiles::add_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    add_file(path, std::string(bytes.begin(), bytes.end()));
}

void MemoryFiles::add_link(const std::string& path, const std::string& target) {
    // A target that is not in the tree leaves it unchanged, so the target has to be added before
    // its link.
    const Node* file = find(target);
    if (file == nullptr) return;
    // Copying the node shares the pointer to its bytes and its index, so new bytes written under
    // one name are seen under the other. The copy is taken before add_folder changes the tree.
    Node copy = *file;
    bool absolute = false;
    const std::vector<std::string> parts = parts_of(path, &absolute);
    if (parts.size() > 1) add_folder(joined(parts, parts.size() - 1, absolute));
    // The link is listed under its own name, not that of its target.
    copy.name = parts.empty() ? "" : parts.back();
    copy.link = true;
    nodes_[key(path)] = copy;
}

void MemoryFiles::refuse_create(const std::string& path) { refused_create_.push_back(key(path)); }

// Affects only the next identity asked for path; finding, opening and reading it are unchanged.
void MemoryFiles::seem_once(const std::string& path, const std::string& as) { seem_once_[key(path)] = as; }

// Unlike refuse_create, this lets the replacement start and fails its writes, so it ends as
// not_written and not as not_created.
void MemoryFiles::refuse_write(const std::string& path) { refused_write_.push_back(key(path)); }

bool MemoryFiles::is_file(const std::string& path) const {
    const Node* node = find(path);
    return node != nullptr && !node->folder;
}

bool MemoryFiles::is_folder(const std::string& path) const {
    const Node* node = find(path);
    return node != nullptr && node->folder;
}

std::string MemoryFiles::bytes(const std::string& path) const {
    const Node* node = find(path);
    // A missing file, a folder and an empty file all give an empty string; is_file tells them
    // apart.
    return node != nullptr && !node->folder ? *node->bytes : std::string();
}
