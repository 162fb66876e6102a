/* The text merged.c must hold after the run, equal to new.c. */
int a;
int c;
