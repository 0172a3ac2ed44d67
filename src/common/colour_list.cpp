/*
 * Turns a comma-separated text into four distinct colours, or into a diagnosis of what is wrong
 * with it. parse_colour_list cuts out and trims one item at a time and has read_colour decode it;
 * the count and then the duplicates are checked once the whole text is read. The map is written
 * last, so a failure at an earlier step leaves it untouched.
 */
#include "common/colour_list.h"

#include <cstddef>

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The item [begin, end) as a colour, without its spaces.
bool read_colour(const char* begin, const char* end, Rgb* colour) {
    // Drops one "#" at most: "##FFF" keeps four characters and fails the length test.
    if (begin < end && *begin == '#') ++begin;
    const std::ptrdiff_t length = end - begin;
    if (length != 3 && length != 6) return false;
    int digits[6] = {};
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        digits[i] = hex_digit(begin[i]);
        if (digits[i] < 0) return false;
    }
    auto channel = [&](int i) {
        // Two digits make a channel, 9B giving 9 * 16 + 11 = 155; a short digit stands for itself
        // twice, A giving 10 * 17 = 170 = 0xAA.
        return length == 6 ? static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1])
                           : static_cast<std::uint8_t>(digits[i] * 17);
    };
    *colour = Rgb{channel(0), channel(1), channel(2)};
    return true;
}

// The item as the text of the fact: ASCII that prints, anything else "?".
void item_text(const char* begin, const char* end, Diagnosis* why) {
    char text[DIAGNOSIS_TEXT_BYTES];
    std::size_t used = 0;
    for (const char* p = begin; p < end && used + 1 < sizeof text; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        text[used++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    text[used] = '\0';
    diagnosis_set_text(why, text);
}

}  // namespace

bool parse_colour_list(const char* text, ColourMap* map, Diagnosis* why) {
    Rgb colours[GREY_LEVEL_COUNT] = {};
    std::size_t count = 0;
    const char* p = text;
    while (is_space(*p)) ++p;
    if (*p == '\0') {
        diagnose(why, Fact::colours_not_four, 0);
        return false;
    }
    for (;;) {
        const char* begin = p;
        while (*p != '\0' && *p != ',') ++p;
        const char* end = p;
        while (begin < end && is_space(*begin)) ++begin;
        while (end > begin && is_space(end[-1])) --end;
        Rgb colour{};
        if (!read_colour(begin, end, &colour)) {
            diagnose(why, Fact::colours_not_a_colour);
            // Has to come after diagnose, which clears the text.
            item_text(begin, end, why);
            return false;
        }
        // Items past the fourth are still checked and counted but not stored, so the array is not
        // overrun and the diagnosis gives the full count.
        if (count < GREY_LEVEL_COUNT) colours[count] = colour;
        ++count;
        if (*p == '\0') break;
        // Past a comma another item is due, so a trailing comma leaves an empty one, which
        // read_colour refuses.
        ++p;
    }
    if (count != GREY_LEVEL_COUNT) {
        diagnose(why, Fact::colours_not_four, static_cast<std::int64_t>(count));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Rgb a = colours[i], b = colours[j];
            if (a.r == b.r && a.g == b.g && a.b == b.b) {
                diagnose(why, Fact::colours_given_twice, (std::int64_t{a.r} << 16) | (a.g << 8) | a.b);
                return false;
            }
        }
    }
    if (map != nullptr) {
        map->given = true;
        for (std::size_t i = 0; i < count; ++i) map->colours[i] = colours[i];
    }
    return true;
}
