/*
 * Releases a picture's pixels and zeroes its measures, leaving format and from_source.
 */
#include "view/picture.h"

void picture_release(Picture* picture) {
    buffer_release(&picture->pixels);
    picture->width = 0;
    picture->height = 0;
    picture->transparent = 0;
}
