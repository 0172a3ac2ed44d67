// The sizes and the declaration of the array hero, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_HERO_H
#define GRIX_HERO_H

#define HERO_WIDTH 16
#define HERO_HEIGHT 16
#define HERO_SIZE 96
#define HERO_FRAME_COUNT 4
#define HERO_FRAME_WIDTH 8
#define HERO_FRAME_HEIGHT 8
#define HERO_FRAME_SIZE 24
#define HERO_FRAME_PADDED_HEIGHT 8
#define HERO_COLUMNS 2
#define HERO_ROWS 2

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char hero[HERO_FRAME_COUNT][HERO_FRAME_SIZE];

#ifdef __cplusplus
}
#endif

#endif
