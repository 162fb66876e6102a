/* One line, a, which does not occur in new.c. */
int a;
