// The small sprite whose terminal drawing is kept in tests/golden: 16 x 8,
// '.' '+' 'o' '#' for the greys 0 to 3 and '-' for transparent.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr int GOLDEN_SPRITE_WIDTH = 16;
inline constexpr int GOLDEN_SPRITE_HEIGHT = 8;
inline const char* const GOLDEN_SPRITE[GOLDEN_SPRITE_HEIGHT] = {
    "--####----####--",
    "-#....#--#++++#-",
    "#..##..##++oo++#",
    "#..##..##++oo++#",
    "#......##++++++#",
    "-#....#--#++++#-",
    "--####----####--",
    "----------------",
};
inline const char GOLDEN_SPRITE_DRAWING[] = "tests/golden/sprite_16x8.txt";

// The pixel value of a picture character: 0 to 3, or 4 for transparent.
inline unsigned char golden_value(char c) {
    switch (c) {
        case '.': return 0;
        case '+': return 1;
        case 'o': return 2;
        case '#': return 3;
        default: return 4;
    }
}

// The sprite's palette indices, top row first.
inline std::vector<unsigned char> golden_sprite_indices() {
    std::vector<unsigned char> v;
    for (const char* row : GOLDEN_SPRITE) {
        for (int x = 0; x < GOLDEN_SPRITE_WIDTH; ++x) v.push_back(golden_value(row[x]));
    }
    return v;
}

// The sprite as grix stores it in a .psp: tiles of three bytes a row, the
// leftmost pixel in the lowest bit.
inline std::vector<unsigned char> golden_sprite_psp() {
    std::vector<unsigned char> psp(3 * (GOLDEN_SPRITE_WIDTH / 8) * GOLDEN_SPRITE_HEIGHT, 0);
    for (int y = 0; y < GOLDEN_SPRITE_HEIGHT; ++y) {
        for (int x = 0; x < GOLDEN_SPRITE_WIDTH; ++x) {
            const unsigned char v = golden_value(GOLDEN_SPRITE[y][x]);
            const std::size_t tile = static_cast<std::size_t>((y / 8) * (GOLDEN_SPRITE_WIDTH / 8) + x / 8);
            unsigned char* row = psp.data() + 24 * tile + 3 * static_cast<std::size_t>(y % 8);
            const unsigned char bit = static_cast<unsigned char>(1u << (x % 8));
            if (v == 4) {
                row[2] = static_cast<unsigned char>(row[2] | bit);
            } else {
                if (v & 2) row[0] = static_cast<unsigned char>(row[0] | bit);
                if (v & 1) row[1] = static_cast<unsigned char>(row[1] | bit);
            }
        }
    }
    return psp;
}
