/*
 * Passes the command line to view_main, whose result becomes the exit code.
 */
#include "view/view_main.h"

int main(int argc, char** argv) { return view_main(argc, argv); }
