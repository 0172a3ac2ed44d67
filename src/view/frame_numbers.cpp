/*
 * Decides which cell of the sheet a file's frame goes to. place_files walks the whole list once
 * and settles for the numbers only if no name breaks the pattern; the first misfit sends the list
 * back to plain order. file_cell then applies that decision to one file at a time, so it needs the
 * placement made from the same list.
 */
#include "view/frame_numbers.h"

#include <cstring>

#include "common/sheet_layout.h"
#include "output/output_writers.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// As grix's row of frames names them, so that the two never differ.
bool frame_number_of(const char* path, std::size_t* stem_length, std::uint32_t* number) {
    return output_row_of(OutputPart::frames).frame_number(path, stem_length, number);
}

FilePlacement place_files(const FileList& list) {
    const FilePlacement in_order{false, static_cast<std::int64_t>(list.count)};
    // A lone hero_05.psp takes cell 0 of one cell, not the last of six.
    if (list.count < 2) return in_order;
    const char* first = first_file(list);
    std::size_t first_stem = 0;
    std::uint32_t largest = 0;
    unsigned char seen[LIMITS.sheet_cells / 8] = {};
    for (const char* path = first; path != nullptr; path = next_file(list, path)) {
        std::size_t stem = 0;
        std::uint32_t number = 0;
        if (!frame_number_of(path, &stem, &number)) return in_order;
        if (path == first) first_stem = stem;
        // The same stem and the same extension, byte for byte.
        const char* tail = path + stem + 1;
        while (is_digit(*tail)) ++tail;
        // Both tails start behind the digits, so hero_09.psp and hero_100.psp still match.
        const char* first_tail = first + first_stem + 1;
        while (is_digit(*first_tail)) ++first_tail;
        if (stem != first_stem || std::memcmp(path, first, stem) != 0 || std::strcmp(tail, first_tail) != 0) {
            return in_order;
        }
        // One bit a number: 10 is bit 2 of byte 1. A number met twice, as in hero_1x00 against
        // hero_00 spelt hero_000, would put two frames in one cell.
        const unsigned bit = 1u << (number % 8);
        if ((seen[number / 8] & bit) != 0) return in_order;
        seen[number / 8] = static_cast<unsigned char>(seen[number / 8] | bit);
        if (number > largest) largest = number;
    }
    // hero_00 and hero_02 give three cells, and cell 1 stays without a frame.
    return FilePlacement{true, std::int64_t{largest} + 1};
}

std::int64_t file_cell(const FilePlacement& placement, const char* path, std::int64_t index) {
    std::size_t stem = 0;
    std::uint32_t number = 0;
    if (placement.by_number && frame_number_of(path, &stem, &number)) return number;
    return index;
}
