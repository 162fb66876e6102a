/* One line, b, where old.c has a, so nothing matches. */
int b;
