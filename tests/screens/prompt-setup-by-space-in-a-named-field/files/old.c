/* Smallest differing input: its only line declares a, not b. */
int a;
