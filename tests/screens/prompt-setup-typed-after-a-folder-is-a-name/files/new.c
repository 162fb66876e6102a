/* Differs from old.c in one letter of its only line. */
int b;
