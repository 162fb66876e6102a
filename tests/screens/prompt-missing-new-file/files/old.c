/* A single declaration, differing from new.c only in the variable's name. */
int a;
