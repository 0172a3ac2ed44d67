#pragma once

// The whole run of grix-view: options, read, decode, then the drawing on
// standard output or the BMP. Returns the exit status: 0, 2, 11 to 18.
int view_main(int argc, char** argv);
