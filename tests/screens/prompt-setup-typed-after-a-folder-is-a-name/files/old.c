/* Differs from new.c in one letter of its only line. */
int a;
