#pragma once
// Comparing texts without regard to ASCII case (file names, keys, choices).

#include <cstdint>

// The ASCII upper-case form of c; every other character stays as it is.
inline char foldCase(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Compares two texts without regard to ASCII case: <0, 0 or >0.
int32_t compareIgnoringCase(const char* a, const char* b);
