// The sizes and the declaration of the array a, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_A_H
#define GRIX_A_H

#define A_WIDTH 16
#define A_HEIGHT 16
#define A_SIZE 96
#define A_PADDED_HEIGHT 16

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char a[A_SIZE];

#ifdef __cplusplus
}
#endif

#endif
