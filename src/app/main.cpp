/*
 * Writes one notice to standard error and ends with status 0.
 */
#include <cstdio>

int main() {
    std::fprintf(stderr, "marblisk: the program shell is not built yet\n");
    return 0;
}
