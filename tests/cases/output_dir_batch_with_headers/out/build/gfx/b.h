// The sizes and the declaration of the array b, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_B_H
#define GRIX_B_H

#define B_WIDTH 16
#define B_HEIGHT 16
#define B_SIZE 96
#define B_PADDED_HEIGHT 16

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char b[B_SIZE];

#ifdef __cplusplus
}
#endif

#endif
