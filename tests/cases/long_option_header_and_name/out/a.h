// The sizes and the declaration of the array hero, written by grix;
// the C source beside this header defines it.
#ifndef GRIX_HERO_H
#define GRIX_HERO_H

#define HERO_WIDTH 16
#define HERO_HEIGHT 16
#define HERO_SIZE 116

#ifdef __cplusplus
extern "C" {
#endif

extern const unsigned char hero[HERO_SIZE];

#ifdef __cplusplus
}
#endif

#endif
