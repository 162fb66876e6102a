/* The whole text is one line that new.c does not repeat. */
int a;
