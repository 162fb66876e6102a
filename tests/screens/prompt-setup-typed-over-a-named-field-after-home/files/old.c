/* Holds one line, unequal to the one line of new.c. */
int a;
