/* The whole text is one changed line: b here, a in old.c. */
int b;
