/*
 * Walks both texts in step until two folded bytes differ or both texts end.
 */
#include "common/CompareIgnoringCase.h"

int32_t compareIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(foldCase(*a));
        const unsigned char y = static_cast<unsigned char>(foldCase(*b));
        // "ab" against "abc" stops at 0 and 'C', giving -67.
        if (x != y || x == 0)
            return int32_t(x) - int32_t(y);
    }
}
