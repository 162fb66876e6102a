#pragma once
// The ids of the program's windows: the frame, the canvas that is its client,
// the cell window on the canvas, and the results display's scroll bar.

#include <cstdint>

inline constexpr uint32_t frameResourceId = 1000;
inline constexpr uint32_t screenWindowId = 1100;
inline constexpr uint32_t canvasWindowId = 1200;
inline constexpr uint32_t resultsScrollBarId = 1210;
