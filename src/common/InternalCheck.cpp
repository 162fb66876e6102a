/*
 * Ends the process through abort, flushing standard output first because abort need not flush it.
 */
#include "common/InternalCheck.h"

#include <cstdio>
#include <cstdlib>

void internalCheckFailed(const char* condition, int line) {
    std::fflush(stdout);
    std::fprintf(stderr, "Assertion failed: %s, file BRELLIAN, line %d\n", condition, line);
    std::fflush(stderr);
    std::abort();
}
