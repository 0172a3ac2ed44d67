// GNU long options over an option table: "--name" for an option without a
// value, "--name=value" or "--name value" for one that takes a value. Names
// are whole and exact: no abbreviations, so that a new option never changes
// what an old command line means; a wrong one is told the nearest name.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "common/nearest_name.h"
#include "common/option_problem.h"
#include "common/option_table.h"

// An argument that begins with "--" and holds more: a long option, not the
// end of the options.
inline bool is_long_option(const char* argument) {
    return argument[0] == '-' && argument[1] == '-' && argument[2] != '\0';
}

// "--name=value" split: the name without "--", and the value behind the
// first "=" (null without one; "" for "--name=").
struct LongOptionParts {
    std::string_view name;
    const char* value;
};

inline LongOptionParts split_long_option(const char* argument) {
    const char* name = argument + 2;
    const char* equals = std::strchr(name, '=');
    if (equals == nullptr) return {std::string_view(name), nullptr};
    return {std::string_view(name, static_cast<std::size_t>(equals - name)), equals + 1};
}

template <class Options>
const char* nearest_long_name(std::span<const OptionRow<Options>> rows, std::string_view typed) {
    NearestName nearest;
    for (const OptionRow<Options>& row : rows) consider_name(&nearest, typed, row.long_name);
    return nearest.name;
}

// Reads the long option argv[*index] and applies it through its row. One that
// takes a value and has no "=" takes the next argument, whatever it holds,
// and *index moves onto it; that argument must be shorter than field bytes,
// as every argument is. Returns the row read (the caller acts on its
// action), or null with the problem filled in.
template <class Options>
const OptionRow<Options>* read_long_option(std::span<const OptionRow<Options>> rows, int argc, char* const* argv,
                                           int* index, std::size_t field, Options* options, OptionProblem* problem) {
    const LongOptionParts parts = split_long_option(argv[*index]);
    *problem = OptionProblem{};
    problem->argument = *index;
    problem->long_name = parts.name;
    const OptionRow<Options>* row = find_long_option(rows, parts.name);
    if (row == nullptr) {
        problem->kind = OptionProblemKind::unknown_long_option;
        problem->nearest = nearest_long_name(rows, parts.name);
        return nullptr;
    }
    const char* value = parts.value;
    if (!takes_value(*row)) {
        if (value != nullptr) {
            problem->kind = OptionProblemKind::value_not_taken;
            return nullptr;
        }
    } else if (value == nullptr) {
        if (*index + 1 >= argc) {
            problem->kind = OptionProblemKind::value_missing;
            return nullptr;
        }
        ++*index;
        if (std::strlen(argv[*index]) >= field) {
            problem->kind = OptionProblemKind::argument_too_long;
            problem->argument = *index;
            return nullptr;
        }
        value = argv[*index];
    }
    if (row->set != nullptr && !row->set(options, value)) {
        problem->kind = OptionProblemKind::value_refused;
        problem->value = value;
        return nullptr;
    }
    *problem = OptionProblem{};
    return row;
}
