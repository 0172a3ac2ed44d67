// The sizes and the declaration of the array blink, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_BLINK_H
#define GRIX_BLINK_H

#define BLINK_WIDTH 16
#define BLINK_HEIGHT 2
#define BLINK_SIZE 48
#define BLINK_FRAME_COUNT 2
#define BLINK_FRAME_WIDTH 8
#define BLINK_FRAME_HEIGHT 2
#define BLINK_FRAME_SIZE 24
#define BLINK_FRAME_PADDED_HEIGHT 8
#define BLINK_COLUMNS 2
#define BLINK_ROWS 1
#define BLINK_LOOP_COUNT 0

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char blink[BLINK_FRAME_COUNT][BLINK_FRAME_SIZE];
extern const unsigned long blink_durations[BLINK_FRAME_COUNT];

#ifdef __cplusplus
}
#endif

#endif
