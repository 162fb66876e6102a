/*
 * Sounds the terminal bell by writing BEL characters.
 */
#include "app/Bell.h"

#include "common/SharedState.h"

#include <cstdio>

void ringBell(int32_t count) {
    if (batchMode)
        return;
    for (int32_t k = 0; k < count; ++k)
        std::fputc('\a', stdout);
    // No newline follows, so buffered bells could sound late.
    std::fflush(stdout);
}
