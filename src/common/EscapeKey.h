#pragma once
// The code of the Escape key, which is also the abort value of a running job:
// the job wait stores it in abortKey when Escape is pressed, and the matcher
// and the listings stop when they find it there.

#include <cstdint>

inline constexpr int32_t escapeKey = 27;
