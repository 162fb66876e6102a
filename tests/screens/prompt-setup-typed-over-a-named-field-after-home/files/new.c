/* Holds one line, unequal to the one line of old.c. */
int b;
