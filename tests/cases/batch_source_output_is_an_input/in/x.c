/* Defines a single global int, which starts at zero because it has no initialiser. */
int x;
