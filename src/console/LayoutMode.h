#pragma once
// How the frame was last placed; the mode byte of settings.framePlacement.

#include <cstdint>

enum class LayoutMode : uint8_t {
    RESULTS_LAYOUT = 0,  // laid out for the results display
    PROMPT_FITTED = 1,   // fitted to a prompt-screen grid
    PROMPT_SETTLED = 2,  // the value of a reset placement
};
