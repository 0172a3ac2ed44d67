//バイナリデータ[blink.psp]
//SIZE[48 byte]

#include "blink.h"

//FRAMES[2 x 24 byte]
const unsigned char blink[2][24] = {
	{
	 60,  90,   0,  15,  15,   0,   0,   0, 255,   0,   0, 255,   0,   0, 255,   0, 
	  0, 255,   0,   0, 255,   0,   0, 255
	},
	{
	195, 165,   0, 240, 240,   0,   0,   0, 255,   0,   0, 255,   0,   0, 255,   0, 
	  0, 255,   0,   0, 255,   0,   0, 255
	}
};
const unsigned long blink_durations[2] = {
	250, 500
};
