/* Has a in common with new.c, while b occurs only here. */
int a;
int b;
