#pragma once
// The row that the renderers fill: one screen row of (character, attribute)
// byte pairs, as wide as the widest screen. A renderer fills the first w
// pairs for a row of width w; Pane::drawRow puts them on the screen. The
// find of the results display also borrows it as scratch text.

#include <cstdint>

// Pairs in rowBuffer: the most columns a results screen uses.
inline constexpr int32_t rowBufferPairs = 200;

extern uint8_t rowBuffer[2 * rowBufferPairs];
