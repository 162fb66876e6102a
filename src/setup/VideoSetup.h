#pragma once
// The video panel: mouse scrolling and the scroll bar of the results
// display; accepting it puts the results display back to its first layout.

#include <cstdint>

int32_t editVideoSetup();
