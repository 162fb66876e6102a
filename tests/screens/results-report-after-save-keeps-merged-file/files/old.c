/* Line one is in all three texts; b is only here. */
int a;
int b;
