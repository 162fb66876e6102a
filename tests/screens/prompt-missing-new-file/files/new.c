/* A single declaration that shares no whole line with old.c. */
int b;
