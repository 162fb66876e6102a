/* Only a is declared, so no line equals one in new.c. */
int a;
