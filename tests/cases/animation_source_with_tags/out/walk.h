// The sizes and the declaration of the array walk, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_WALK_H
#define GRIX_WALK_H

#define WALK_WIDTH 32
#define WALK_HEIGHT 8
#define WALK_SIZE 96
#define WALK_FRAME_COUNT 4
#define WALK_FRAME_WIDTH 8
#define WALK_FRAME_HEIGHT 8
#define WALK_FRAME_SIZE 24
#define WALK_FRAME_PADDED_HEIGHT 8
#define WALK_COLUMNS 4
#define WALK_ROWS 1
#define WALK_TAG_WALK_FIRST 0
#define WALK_TAG_WALK_COUNT 3
#define WALK_TAG_WALK_DIRECTION 2 /* ping-pong */
#define WALK_TAG_JUMP_FIRST 3
#define WALK_TAG_JUMP_COUNT 1
#define WALK_TAG_JUMP_DIRECTION 0 /* forward */
#define WALK_TAG_JUMP_REPEAT 2

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char walk[WALK_FRAME_COUNT][WALK_FRAME_SIZE];
extern const unsigned long walk_durations[WALK_FRAME_COUNT];

#ifdef __cplusplus
}
#endif

#endif
