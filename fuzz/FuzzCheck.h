#pragma once
// A property a fuzz target holds its code to: when it fails, the target says
// which and stops, and libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}
