/* Only b is declared, so no line equals one in old.c. */
int b;
