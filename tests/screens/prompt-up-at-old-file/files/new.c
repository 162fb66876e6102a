/* As long as old.c, but with b declared in place of a. */
int b;
