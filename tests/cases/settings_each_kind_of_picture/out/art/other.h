// The sizes and the declaration of the array other, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_OTHER_H
#define GRIX_OTHER_H

#define OTHER_WIDTH 16
#define OTHER_HEIGHT 16
#define OTHER_SIZE 96
#define OTHER_PADDED_HEIGHT 16

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char other[OTHER_SIZE];

#ifdef __cplusplus
}
#endif

#endif
