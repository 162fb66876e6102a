/* A one-line text whose declaration of a is absent from new.c. */
int a;
