#pragma once
// The bell the comparison cycle and the comparison's outlet ring.

#include <cstdint>

// Rings the bell count times on standard output. A batch run keeps standard
// output for its statistics and nobody is there to hear it: it rings none.
void ringBell(int32_t count = 1);
