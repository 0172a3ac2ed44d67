// The words a tag of an animation gives the header's defines
// (HERO_TAG_WALK_FIRST): made from the tag's name so that a game's code can
// use it, and checked to name one tag alone.
#pragma once

#include <cstddef>

#include "common/animation.h"
#include "common/diagnosis.h"
#include "common/status.h"

inline constexpr std::size_t TAG_WORD_FIELD = DIAGNOSIS_TEXT_BYTES;

// The tag's word: its ASCII letters in capitals and its digits, every run
// of other bytes (spaces, punctuation, UTF-8) one "_" between them, none at
// either end ("walk cycle" gives WALK_CYCLE, "Run-2" RUN_2, "?jump!" JUMP).
// A name without an ASCII letter gives the tag's number, from 0 ("1",
// "走る" and "" give 0 for the first tag), which stands after "TAG_" in the
// defines as any word does. Words are cut at TAG_WORD_FIELD - 1 bytes.
void tag_word_of(const AnimationTag& tag, std::size_t number, char word[TAG_WORD_FIELD]);

// Status::bad_option when two tags give one word, with both names in the
// diagnosis and the word as its text; Status::ok otherwise.
Status check_tag_words(const AnimationTag* tags, std::size_t count, Diagnosis* diagnosis);
