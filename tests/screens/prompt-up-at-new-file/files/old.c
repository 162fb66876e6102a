/* Its one declaration, a, stands against b in new.c. */
int a;
