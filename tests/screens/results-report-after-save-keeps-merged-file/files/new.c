/* Line one equals old.c; line two, c, also ends merged.c. */
int a;
int c;
