#pragma once
// The range of the print width: the Print Width prompt refuses any other
// value, so every setup that measures a page stores a width within it, and
// a stored width outside it is mended when the parameter file is loaded.

#include <cstdint>

struct SettingsBlock;

inline constexpr int32_t minPrintWidth = 20;
inline constexpr int32_t maxPrintWidth = 324;

// The width held to the range.
int32_t heldPrintWidth(int32_t characters);

// When a measured page holds more characters than the widest print width,
// says so in the pending message (the width stored is then the widest).
void sayHeldPrintWidth(int32_t characters);

// Writes the width into the block's printWidth text as the setups do ("%3d").
void storePrintWidth(SettingsBlock& block, int32_t characters);

// A printWidth text that reads as a number outside the range is held to the
// range (a page measured wider than 324 characters prints 324 of them);
// any other text is left to the prompt.
void mendStoredPrintWidth(SettingsBlock& block);
