// The options of one source (a command line, or later a file of settings)
// as they were given, in their order, kept apart from applying them: so
// that sources can be applied one over another, defaults first, and what
// they make together be checked for each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/growing_array.h"
#include "common/option_problem.h"
#include "common/option_table.h"
#include "common/status.h"

template <class Options>
struct GivenOption {
    const OptionRow<Options>* row = nullptr;
    // The value as given, null for an option without one. It points into
    // the source's own text, which outlives the list.
    const char* value = nullptr;
    // Where it was given: its index in argv. The letters of a cluster share
    // their argument's; a value in the next argument is the option's.
    int argument = 0;
};

// The list grows as a source is read; an entry that finds no memory is
// no_memory, never an exception.
template <class Options>
class GivenOptions {
public:
    using Entry = GivenOption<Options>;

    // *asked, when given, gets the bytes a failed growth asked for.
    Status append(const Entry& entry, std::size_t* asked = nullptr) {
        const std::size_t held = entries_.size();
        const Status status = entries_.push(entry);
        if (status != Status::ok && asked != nullptr) *asked = entries_.bytes_asked(held + 1);
        return status;
    }

    std::span<const Entry> view() const { return {entries_.data(), entries_.size()}; }

    // No entries, the room kept, for the next source read into the list.
    void clear() { entries_.clear(); }

private:
    GrowingArray<Entry> entries_;
};

// Applies the options in their order over *options, which holds what the
// sources before this one made of it. A row's setter judges its value
// alone, never by the record it lands in, so a list whose values were each
// accepted once is applied whole. A value refused here is bad_option with
// the problem filled in, and nothing behind it is applied.
template <class Options>
Status apply_given_options(std::span<const GivenOption<Options>> given, Options* options, OptionProblem* problem) {
    for (const GivenOption<Options>& option : given) {
        if (option.row->set == nullptr || option.row->set(options, option.value)) continue;
        *problem = OptionProblem{};
        problem->kind = OptionProblemKind::value_refused;
        problem->argument = option.argument;
        if (option.row->long_name != nullptr) problem->long_name = option.row->long_name;
        problem->value = option.value;
        return STATUS_BAD_OPTION;
    }
    return STATUS_OK;
}
