/* Declares a alone, so a comparison with new.c finds a difference. */
int a;
