/* As long as new.c, but with a declared in place of b. */
int a;
