/* Matches old.c in line one and has c for b in line two. */
int a;
int c;
