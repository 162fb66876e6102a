/* count.c: counts the lines, words and characters of its input */
#include <stdio.h>

int main(void)
{
    int c, lines = 0, words = 0, chars = 0;
    int inWord = 0;

    while ((c = getchar()) != EOF) {
        chars++;
        if (c == '\n')
            lines++;
        if (c == ' ' || c == '\n' || c == '\t')
            inWord = 0;
        else if (!inWord) {
            inWord = 1;
            words++;
        }
    }
    printf("%d %d %d\n", lines, words, chars);
    return 0;
}
