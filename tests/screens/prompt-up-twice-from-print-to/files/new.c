/* A one-line text whose declaration of b is absent from old.c. */
int b;
