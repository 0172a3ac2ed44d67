/*
 * Makes the word for each tag from its name and checks that no two tags share one. check_tag_words
 * builds its words with tag_word_of, passing each tag's index as its number, so a caller must
 * number tags the same way for the check to hold.
 */
#include "output/tag_names.h"

#include <cstdio>
#include <cstring>

namespace {

// Plain ASCII ranges, so the locale has no say and the bytes of UTF-8 characters count as neither
// letter nor digit.
bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

void tag_word_of(const AnimationTag& tag, std::size_t number, char word[TAG_WORD_FIELD]) {
    bool letter = false;
    for (const char* p = tag.name; *p != '\0'; ++p) letter = letter || is_letter(static_cast<unsigned char>(*p));
    if (!letter) {
        std::snprintf(word, TAG_WORD_FIELD, "%zu", number);
        return;
    }
    std::size_t length = 0;
    bool gap = false;
    for (const char* p = tag.name; *p != '\0' && length < TAG_WORD_FIELD - 1; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!is_letter(c) && !is_digit(c)) {
            // Only noted here; the "_" is written when a later letter or digit needs it. "-a--b "
            // gives A_B: the first run comes at length 0, and the last has nothing after it.
            gap = length > 0;
            continue;
        }
        if (gap) {
            // The "_" and the character after it need two places before the terminator. With just
            // one left the word ends here rather than in "_".
            if (length >= TAG_WORD_FIELD - 2) break;
            word[length++] = '_';
            gap = false;
        }
        word[length++] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    word[length] = '\0';
}

// Words are compared, not names: "Run-2" and "run 2" both give RUN_2 and clash. It stops at the
// first clash, reporting the earlier tag before the later one. With no tags or one, the loop does
// not run.
Status check_tag_words(const AnimationTag* tags, std::size_t count, Diagnosis* diagnosis) {
    // Tags are few (an editor's list of animations): each against the
    // ones before it.
    for (std::size_t i = 1; i < count; ++i) {
        char word[TAG_WORD_FIELD];
        tag_word_of(tags[i], i, word);
        for (std::size_t j = 0; j < i; ++j) {
            char earlier[TAG_WORD_FIELD];
            tag_word_of(tags[j], j, earlier);
            if (std::strcmp(word, earlier) != 0) continue;
            diagnose(diagnosis, Fact::tag_names_clash, static_cast<std::int64_t>(j), static_cast<std::int64_t>(i));
            diagnosis_set_text(diagnosis, word);
            diagnosis_set_name(diagnosis, 0, tags[j].name, std::strlen(tags[j].name));
            diagnosis_set_name(diagnosis, 1, tags[i].name, std::strlen(tags[i].name));
            return Status::bad_option;
        }
    }
    return Status::ok;
}
