#pragma once
// One screen row as the renderers fill it: (character, attribute) byte
// pairs, as wide as the widest screen. A renderer fills the first w pairs
// for a row of width w; CellArea::drawRow puts them on the screen.

#include <cstdint>

// Pairs in a row buffer: the most columns a results screen uses.
inline constexpr int32_t rowBufferPairs = 200;

struct RowBuffer {
    uint8_t bytes[2 * rowBufferPairs] = {};
};
