/* Smallest differing input: its only line declares b, not a. */
int b;
