#pragma once
// The customize panel: the comparison options that shape how words are split
// and matched.

#include <cstdint>

int32_t editCustomizeSetup();
