#pragma once

// The whole run: banner, options, batch, message. Returns the exit status.
int grix_main(int argc, char** argv);
