/*
 * Hands the command line to grix_main and returns its status.
 */
#include "cli/grix_main.h"

int main(int argc, char** argv) { return grix_main(argc, argv); }
