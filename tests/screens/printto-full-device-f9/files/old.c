/* Two declarations, of which new.c keeps the first and replaces the second. */
int a;
int b;
