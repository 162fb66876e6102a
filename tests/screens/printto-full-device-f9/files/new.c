/* Shares its first line with old.c and differs in the second. */
int a;
int c;
