/* Declares b alone, so a comparison with old.c finds a difference. */
int b;
