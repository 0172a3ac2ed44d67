#pragma once

// The whole run of grix-view: options, read, decode (one file, or several
// as the frames of one sheet), then the drawing on standard output or the
// BMP or PNG. A failure gets the line that names its file and facts, then
// the status's message. Returns the exit status: 0, 2, 6, 11 to 19.
int view_main(int argc, char** argv);
