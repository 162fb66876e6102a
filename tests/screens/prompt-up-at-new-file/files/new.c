/* Its one declaration, b, stands against a in old.c. */
int b;
