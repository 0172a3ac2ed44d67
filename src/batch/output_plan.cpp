#include "batch/output_plan.h"

#include <algorithm>
#include <cstring>

#include "batch/input_frames.h"
#include "batch/output_naming.h"
#include "common/name_field.h"
#include "output/output_writers.h"

namespace {

enum class Role : std::uint8_t { input, output };

// One name or one file of an entry, as the comparison sees it.
struct Item {
    std::size_t key;  // offset of the name key (names), unused for identities
    FileIdentity identity;
    std::size_t entry;
    Role role;
    std::size_t path;  // of an output, the file of the entry it is
};

// The worse refusal wins: writing over an input is worse than over an
// output; of two alike the file the entry planned first stays (a sheet's
// first frame, not the list that sorts before it).
void refuse(PlannedEntry* entry, OutputRefusal refusal, std::size_t other, std::size_t path) {
    if (static_cast<int>(refusal) > static_cast<int>(entry->refusal) ||
        (refusal == entry->refusal && path < entry->clashed)) {
        entry->refusal = refusal;
        entry->other = other;
        entry->clashed = path;
    }
}

// Items of one name (or one file) in a row: the inputs first, then the
// outputs, each by entry. An output is refused when an input is the same
// file, or when an earlier entry's output is; an entry's own files are
// never one another.
void refuse_within(PlannedEntry* entries, const Item* begin, const Item* end) {
    const Item* outputs = begin;
    while (outputs < end && outputs->role == Role::input) ++outputs;
    const Item* first_output = outputs;
    for (const Item* o = outputs; o < end; ++o) {
        PlannedEntry* entry = &entries[o->entry];
        const bool itself = std::binary_search(begin, outputs, *o, [](const Item& a, const Item& b) {
            return a.entry < b.entry;
        });
        if (itself) {
            refuse(entry, OutputRefusal::is_its_input, o->entry, o->path);
        } else if (begin < outputs) {
            refuse(entry, OutputRefusal::is_input, begin->entry, o->path);
        }
        if (o->entry != first_output->entry) refuse(entry, OutputRefusal::clash, first_output->entry, o->path);
    }
}

template <typename Same, typename Before>
void refuse_all(PlannedEntry* entries, Item* items, std::size_t count, Before before, Same same) {
    std::sort(items, items + count, before);
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && same(items[start], items[end])) ++end;
        if (end - start > 1) refuse_within(entries, items + start, items + end);
        start = end;
    }
}

bool role_then_entry(const Item& a, const Item& b) {
    if (a.role != b.role) return a.role == Role::input;
    return a.entry < b.entry;
}

// Items that share a file by the looks taken one after the other: a file
// another run replaced between two looks may have handed its number to a
// new file under another name. Each of them is looked at once more, and an
// item whose file changed between its looks is no file of the plan's any
// more (its name is still checked); two names of one file stay one.
template <typename Before, typename Same>
void confirm_shared_identities(const FileSystem& files, const OutputPlan& plan, GrowingArray<Item>* items,
                               Before before, Same same) {
    std::sort(items->begin(), items->end(), before);
    std::size_t kept = 0;
    for (std::size_t start = 0; start < items->size();) {
        std::size_t end = start + 1;
        while (end < items->size() && same((*items)[start], (*items)[end])) ++end;
        for (std::size_t i = start; i < end; ++i) {
            Item item = (*items)[i];
            if (end - start > 1) {
                const std::size_t path = item.role == Role::output ? item.path : plan.entry(item.entry).input;
                FileIdentity again{};
                if (!files.identity(files.context, plan.text(path), &again) || again.device != item.identity.device ||
                    again.index != item.identity.index) {
                    continue;
                }
            }
            (*items)[kept++] = item;
        }
        start = end;
    }
    items->truncate(kept);
}

// Fewer files than this are each looked at; more in one folder are found
// by one listing of it.
constexpr std::size_t kListFrom = 32;

// The name keys of the files in the outputs' folder that could be outputs
// of the run, when one listing found them; else every output may exist.
struct ExistingNames {
    bool listed = false;
    GrowingArray<char> text;          // the keys, each behind the one before
    GrowingArray<std::size_t> keys;  // offsets into text, sorted

    struct Before {
        const char* text;
        bool operator()(std::size_t a, const char* b) const { return std::strcmp(text + a, b) < 0; }
        bool operator()(const char* a, std::size_t b) const { return std::strcmp(a, text + b) < 0; }
        bool operator()(std::size_t a, std::size_t b) const { return std::strcmp(text + a, text + b) < 0; }
    };

    bool add(const char* key) {
        const std::size_t at = text.size();
        return text.append(key, std::strlen(key) + 1) == Status::ok && keys.push(at) == Status::ok;
    }

    bool may_hold(const FileSystem& files, const char* path) const {
        if (!listed) return true;
        char key[NAME_KEY_BYTES];
        if (!file_key(files, path, key)) return true;
        return std::binary_search(keys.begin(), keys.end(), key, Before{text.data()});
    }
};

// The names a listing found, keyed; it stops at the first name that
// cannot be keyed, which leaves each output to be looked at.
struct Listing {
    const FileSystem* files;
    PathParts folder;
    ExistingNames* existing;
    bool whole = true;
    bool out_of_memory = false;
};

bool list_one(void* context, const char* name) {
    Listing* listing = static_cast<Listing*>(context);
    PathParts found = listing->folder;
    const std::size_t length = std::strlen(name);
    char path[NAME_FIELD];
    char key[NAME_KEY_BYTES];
    if (length < sizeof found.fname) std::memcpy(found.fname, name, length + 1);
    found.ext[0] = '\0';
    if (length >= sizeof found.fname || !make_path(found, path) || !file_key(*listing->files, path, key)) {
        listing->whole = false;
        return false;
    }
    if (!listing->existing->add(key)) {
        listing->out_of_memory = true;
        return false;
    }
    return true;
}

// Lists the one folder every output of a large run goes to, for the names
// of its extension: an output not among them does not exist, and needs no
// look of its own. False only when memory ran out.
bool list_existing_outputs(const FileSystem& files, const OutputPlan& plan, ExistingNames* existing) {
    std::size_t planned = 0;
    for (std::size_t i = 0; i < plan.count(); ++i) {
        const PlannedEntry& entry = plan.entry(i);
        if (entry.written == OutputPlan::kNoText) return true;
        planned += entry.file_count;
    }
    // A sheet's frames count one each: a single picture of many cells is
    // listed as a batch of many pictures is.
    if (planned < kListFrom) return true;
    PathParts first{};
    for (std::size_t i = 0; i < planned; ++i) {
        const PathParts parts = split_path(plan.text(plan.file(i)));
        if (i == 0) {
            first = parts;
        } else if (std::strcmp(parts.drive, first.drive) != 0 || std::strcmp(parts.dir, first.dir) != 0 ||
                   std::strcmp(parts.ext, first.ext) != 0) {
            return true;  // outputs in several folders: each is looked at
        }
    }
    if (planned == 0) return true;
    char pattern[NAME_FIELD];
    PathParts listing_parts = first;
    std::strcpy(listing_parts.fname, "*");
    if (!make_path(listing_parts, pattern)) return true;
    Listing listing{&files, first, existing};
    const SearchReason reason = files.search(files.context, pattern, list_one, &listing);
    if (reason == SearchReason::no_memory || listing.out_of_memory) return false;
    if (reason != SearchReason::found) {
        // A folder that is not there holds no outputs; one that cannot be
        // searched leaves each output to be looked at.
        existing->listed = reason == SearchReason::no_entry;
        return true;
    }
    if (!listing.whole) return true;
    std::sort(existing->keys.begin(), existing->keys.end(), ExistingNames::Before{existing->text.data()});
    existing->listed = true;
    return true;
}

// Each match with its paths, as the conversion will form them; it stops
// when memory runs out.
struct Matches {
    const FileSystem* files;
    OutputPlan* plan;
    const ConvertOptions* options;
    const PathParts* pattern_parts;
    bool out_of_memory = false;
};

}  // namespace

bool OutputPlan::add_text(const char* text, std::size_t* offset) {
    *offset = text_.size();
    return text_.append(text, std::strlen(text) + 1) == Status::ok;
}

bool OutputPlan::add_entry(const PlannedEntry& entry) { return entries_.push(entry) == Status::ok; }

bool OutputPlan::add_file(const char* path) {
    std::size_t offset = 0;
    return add_text(path, &offset) && files_.push(offset) == Status::ok;
}

bool OutputPlan::add_paths(const FileSystem* files, const ConvertOptions& options, const PathParts& pattern_parts,
                           const char* name, const char* input_path) {
    PlannedEntry entry{0, kNoText, kNoText, kNoText, OutputRefusal::none, 0, kNoText, files_.size(), 0, 0};
    char output_path[NAME_FIELD];
    char written[NAME_FIELD];
    const OutputRow* shown = output_row(options);
    if (!add_text(name, &entry.name)) return false;
    if (input_path != nullptr) {
        if (!add_text(input_path, &entry.input)) return false;
        if (make_output_path(options, pattern_parts, input_path, output_path)) {
            if (!add_text(output_path, &entry.output)) return false;
            if (shown != nullptr && shown->named_path(output_path, written) && !add_text(written, &entry.written)) {
                return false;
            }
        }
    }
    // Every file of every row the options write, so that a row added to
    // the table (a companion of a sheet's frames, say) is planned and
    // checked as one more file of the input with nothing else to change.
    // A path that does not fit is refused when the entry is converted.
    // Standard output writes no file, so none can be written over.
    // An animation's frames are its outputs, also on standard output; a
    // sheet is one picture, and --sheet on an animation is refused when it
    // is converted.
    bool header_read = false;
    ConvertOptions input_options = options;
    if (files != nullptr && entry.output != kNoText && options.sheet.cell_width == 0 &&
        input_animation_frames(*files, input_path, &entry.frames)) {
        entry.animation = true;
        input_options.animation = true;
        header_read = true;
    }
    if (files != nullptr && entry.output != kNoText && !writes_standard_output(options)) {
        for (const OutputRow& row : output_rows()) {
            if (!row.writes(input_options)) continue;
            std::uint32_t count = 1;
            if (row.frame_path != nullptr) {
                if (!header_read && !input_frame_count(*files, options, input_path, &entry.frames)) entry.frames = 0;
                header_read = true;
                count = entry.frames;
            }
            for (std::uint32_t frame = 0; frame < count; ++frame) {
                char path[NAME_FIELD];
                if (!row_file_path(row, output_path, frame, count, path)) continue;
                if (!add_file(path)) return false;
                ++entry.file_count;
            }
            // The list beside the frames is written with them, and is as
            // much a file that must be no input.
            char list[NAME_FIELD];
            if (row.frame_path != nullptr && count > 0 && row_list_path(row, output_path, list)) {
                if (!add_file(list)) return false;
                ++entry.file_count;
            }
        }
    }
    return add_entry(entry);
}

bool OutputPlan::add_match(void* context, const char* name) {
    Matches* matches = static_cast<Matches*>(context);
    char input_path[NAME_FIELD];
    const bool fits = make_input_path(*matches->pattern_parts, name, input_path);
    if (!matches->plan->add_paths(matches->files, *matches->options, *matches->pattern_parts, name,
                                  fits ? input_path : nullptr)) {
        matches->out_of_memory = true;
        return false;
    }
    return true;
}

Status plan_standard_input(const ConvertOptions& options, OutputPlan* plan) {
    plan->run_options_ = &options;
    return plan->add_paths(nullptr, options, PathParts{}, STANDARD_STREAM_NAME, STANDARD_STREAM_NAME) ? STATUS_OK
                                                                                                : STATUS_NO_MEMORY;
}

Status plan_outputs(const FileSystem& files, const ConvertOptions& options, const char* pattern,
                    const PathParts& pattern_parts, OutputPlan* plan, SearchReason* reason,
                    const InputOptions* per_input) {
    plan->run_options_ = &options;
    if (per_input == nullptr) {
        Matches matches{&files, plan, &options, &pattern_parts};
        *reason = files.search(files.context, pattern, OutputPlan::add_match, &matches);
        if (matches.out_of_memory) return STATUS_NO_MEMORY;
        if (*reason != SearchReason::found) return STATUS_NO_MATCH;
    } else {
        // Every match's options are judged before any header is read, so
        // that a fault of them ends the run before it reads a picture.
        GrowingArray<char> names;
        GrowingArray<std::size_t> starts;
        struct Found {
            GrowingArray<char>* names;
            GrowingArray<std::size_t>* starts;
            bool out_of_memory = false;
        } found{&names, &starts};
        *reason = files.search(
            files.context, pattern,
            [](void* context, const char* name) {
                Found* f = static_cast<Found*>(context);
                if (f->starts->push(f->names->size()) != Status::ok ||
                    f->names->append(name, std::strlen(name) + 1) != Status::ok) {
                    f->out_of_memory = true;
                    return false;
                }
                return true;
            },
            &found);
        if (found.out_of_memory) return STATUS_NO_MEMORY;
        if (*reason != SearchReason::found) return STATUS_NO_MATCH;
        if (plan->entry_options_.reserve(starts.size()) != Status::ok) return STATUS_NO_MEMORY;
        for (const std::size_t start : starts) {
            char input_path[NAME_FIELD];
            ConvertOptions entry_options = options;
            // A path that does not fit is refused when it is converted, as
            // any is; the run's options are all it is judged by.
            if (make_input_path(pattern_parts, names.data() + start, input_path)) {
                const Status status = per_input->of(per_input->context, input_path, &entry_options);
                if (status != Status::ok) return status;
            }
            plan->entry_options_.push(entry_options);
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const char* name = names.data() + starts[i];
            char input_path[NAME_FIELD];
            const bool fits = make_input_path(pattern_parts, name, input_path);
            if (!plan->add_paths(&files, plan->entry_options_[i], pattern_parts, name, fits ? input_path : nullptr)) {
                return STATUS_NO_MEMORY;
            }
        }
    }

    // Each input and each output once by its name's key, and, where an
    // output exists already, each by its file: another spelling, a link, or
    // a name the file system folds shows there.
    const std::size_t count = plan->count();
    GrowingArray<Item> items;
    if (items.reserve(count + plan->files_.size()) != Status::ok) return STATUS_NO_MEMORY;
    for (std::size_t i = 0; i < count; ++i) {
        const PlannedEntry entry = plan->entries_[i];
        char key[NAME_KEY_BYTES];
        if (entry.input != OutputPlan::kNoText && file_key(files, plan->text(entry.input), key)) {
            Item item{0, {}, i, Role::input, OutputPlan::kNoText};
            if (!plan->add_text(key, &item.key) || items.push(item) != Status::ok) return STATUS_NO_MEMORY;
        }
        for (std::size_t f = entry.first_file; f < entry.first_file + entry.file_count; ++f) {
            const std::size_t path = plan->files_[f];
            if (!file_key(files, plan->text(path), key)) continue;
            Item item{0, {}, i, Role::output, path};
            if (!plan->add_text(key, &item.key) || items.push(item) != Status::ok) return STATUS_NO_MEMORY;
        }
    }
    const char* text = plan->text_.data();
    refuse_all(
        plan->entries_.data(), items.data(), items.size(),
        [text](const Item& a, const Item& b) {
            const int order = std::strcmp(text + a.key, text + b.key);
            return order != 0 ? order < 0 : role_then_entry(a, b);
        },
        [text](const Item& a, const Item& b) { return std::strcmp(text + a.key, text + b.key) == 0; });

    // Only an output that exists can be an input or another output by its
    // file; a run into a fresh folder takes no more than a look at each, and
    // a batch into one folder one listing of it.
    ExistingNames existing;
    if (!list_existing_outputs(files, *plan, &existing)) return STATUS_NO_MEMORY;
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const PlannedEntry& entry = plan->entries_[i];
        for (std::size_t f = entry.first_file; f < entry.first_file + entry.file_count; ++f) {
            const std::size_t path = plan->files_[f];
            Item item{0, {}, i, Role::output, path};
            if (!existing.may_hold(files, text + path)) continue;
            if (files.identity(files.context, text + path, &item.identity) && items.push(item) != Status::ok) {
                return STATUS_NO_MEMORY;
            }
        }
    }
    if (!items.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t input = plan->entries_[i].input;
            Item item{0, {}, i, Role::input, OutputPlan::kNoText};
            if (input != OutputPlan::kNoText && files.identity(files.context, text + input, &item.identity) &&
                items.push(item) != Status::ok) {
                return STATUS_NO_MEMORY;
            }
        }
        const auto by_identity = [](const Item& a, const Item& b) {
            if (a.identity.device != b.identity.device) return a.identity.device < b.identity.device;
            if (a.identity.index != b.identity.index) return a.identity.index < b.identity.index;
            return role_then_entry(a, b);
        };
        const auto same_identity = [](const Item& a, const Item& b) {
            return a.identity.device == b.identity.device && a.identity.index == b.identity.index;
        };
        confirm_shared_identities(files, *plan, &items, by_identity, same_identity);
        refuse_all(plan->entries_.data(), items.data(), items.size(), by_identity, same_identity);
    }
    return STATUS_OK;
}
