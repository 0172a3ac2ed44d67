#include "batch/output_plan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "batch/output_naming.h"
#include "common/name_field.h"
#include "output/output_writers.h"

namespace {

// Grows an array of malloc'd memory to hold at least `needed` items of
// `size` bytes; false when the memory is not there (the array stays).
bool grow(void** array, std::size_t* capacity, std::size_t needed, std::size_t size) {
    if (needed <= *capacity) return true;
    std::size_t wanted = *capacity < 16 ? 16 : *capacity;
    while (wanted < needed) {
        if (wanted > SIZE_MAX / 2 / size) return false;
        wanted *= 2;
    }
    void* grown = std::realloc(*array, wanted * size);
    if (grown == nullptr) return false;
    *array = grown;
    *capacity = wanted;
    return true;
}

enum class Role : std::uint8_t { input, output };

// One name or one file of an entry, as the comparison sees it.
struct Item {
    std::size_t key;  // offset of the name key (names), unused for identities
    FileIdentity identity;
    std::size_t entry;
    Role role;
};

// The worse refusal wins: writing over an input is worse than over an
// output; of two alike the earlier entry named stays.
void refuse(PlannedEntry* entry, OutputRefusal refusal, std::size_t other) {
    if (static_cast<int>(refusal) > static_cast<int>(entry->refusal)) {
        entry->refusal = refusal;
        entry->other = other;
    }
}

// Items of one name (or one file) in a row: the inputs first, then the
// outputs, each by entry. An output is refused when an input is the same
// file, or when an earlier entry's output is.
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
            refuse(entry, OutputRefusal::is_its_input, o->entry);
        } else if (begin < outputs) {
            refuse(entry, OutputRefusal::is_input, begin->entry);
        }
        if (o != first_output) refuse(entry, OutputRefusal::clash, first_output->entry);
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

}  // namespace

OutputPlan::~OutputPlan() {
    std::free(text_);
    std::free(entries_);
}

bool OutputPlan::add_text(const char* text, std::size_t* offset) {
    const std::size_t length = std::strlen(text) + 1;
    void* grown = text_;
    if (!grow(&grown, &text_capacity_, text_used_ + length, 1)) return false;
    text_ = static_cast<char*>(grown);
    std::memcpy(text_ + text_used_, text, length);
    *offset = text_used_;
    text_used_ += length;
    return true;
}

bool OutputPlan::add_entry(const PlannedEntry& entry) {
    void* grown = entries_;
    if (!grow(&grown, &capacity_, count_ + 1, sizeof(PlannedEntry))) return false;
    entries_ = static_cast<PlannedEntry*>(grown);
    entries_[count_++] = entry;
    return true;
}

Status plan_outputs(const ConvertOptions& options, const char* pattern, const PathParts& pattern_parts,
                    OutputPlan* plan, SearchReason* reason) {
    DirectorySearch search;
    char name[260];
    *reason = search.begin(pattern, name);
    if (*reason != SearchReason::found) return STATUS_NO_MATCH;

    // Every match with its paths, as the conversion will form them.
    const OutputWriter* writer = output_writer(options.output_form);
    do {
        PlannedEntry entry{0, OutputPlan::kNoText, OutputPlan::kNoText, OutputRefusal::none, 0};
        char input_path[NAME_FIELD];
        char output_path[NAME_FIELD];
        char written[NAME_FIELD];
        if (!plan->add_text(name, &entry.name)) return STATUS_NO_MEMORY;
        if (make_input_path(pattern_parts, name, input_path)) {
            if (!plan->add_text(input_path, &entry.input)) return STATUS_NO_MEMORY;
            if (writer != nullptr && make_output_path(options, pattern_parts, input_path, output_path) &&
                writer->file_path(output_path, written) && !plan->add_text(written, &entry.written)) {
                return STATUS_NO_MEMORY;
            }
        }
        if (!plan->add_entry(entry)) return STATUS_NO_MEMORY;
    } while (search.next(name));

    // Each input and each output once by its name's key, and, where an
    // output exists already, each by its file: another spelling, a link, or
    // a name the file system folds shows there.
    const std::size_t count = plan->count_;
    Item* items = static_cast<Item*>(std::malloc(2 * count * sizeof(Item)));
    if (items == nullptr) return STATUS_NO_MEMORY;
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const PlannedEntry& entry = plan->entries_[i];
        char key[NAME_KEY_BYTES];
        for (Role role : {Role::input, Role::output}) {
            const std::size_t path = role == Role::input ? entry.input : entry.written;
            if (path == OutputPlan::kNoText || !file_name_key(plan->text_ + path, key)) continue;
            Item item{0, {}, i, role};
            if (!plan->add_text(key, &item.key)) {
                std::free(items);
                return STATUS_NO_MEMORY;
            }
            items[used++] = item;
        }
    }
    const char* text = plan->text_;
    refuse_all(
        plan->entries_, items, used,
        [text](const Item& a, const Item& b) {
            const int order = std::strcmp(text + a.key, text + b.key);
            return order != 0 ? order < 0 : role_then_entry(a, b);
        },
        [text](const Item& a, const Item& b) { return std::strcmp(text + a.key, text + b.key) == 0; });

    // Only an output that exists can be an input or another output by its
    // file; a run into a fresh folder takes no more than a look at each.
    used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t written = plan->entries_[i].written;
        Item item{0, {}, i, Role::output};
        if (written != OutputPlan::kNoText && file_identity(text + written, &item.identity)) items[used++] = item;
    }
    if (used > 0) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t input = plan->entries_[i].input;
            Item item{0, {}, i, Role::input};
            if (input != OutputPlan::kNoText && file_identity(text + input, &item.identity)) items[used++] = item;
        }
        refuse_all(
            plan->entries_, items, used,
            [](const Item& a, const Item& b) {
                if (a.identity.device != b.identity.device) return a.identity.device < b.identity.device;
                if (a.identity.index != b.identity.index) return a.identity.index < b.identity.index;
                return role_then_entry(a, b);
            },
            [](const Item& a, const Item& b) {
                return a.identity.device == b.identity.device && a.identity.index == b.identity.index;
            });
    }
    std::free(items);
    return STATUS_OK;
}
