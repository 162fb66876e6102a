#pragma once
// What one pane row shows: the record it draws, the four cells at its
// visible edges as they are drawn (off-screen indicators included) and its
// bounce and cursor flags. Descriptors are plain values; the panes keep the
// descriptors of what the screen shows and compare new ones with them to
// decide which rows to draw again.

#include <cstdint>

// rowFlags: the row is bounced (drawn with a double separator).
inline constexpr uint8_t rowBouncedFlag = 0x01;
// rowFlags: the row is the cursor row (its number cells are inverted).
inline constexpr uint8_t rowCursorFlag = 0x02;

struct RowDescriptor {
    // The LineRecord shown; recordCount or more means a blank row.
    uint32_t recordIndex = 0;
    // Four (character, attribute) pairs: [0] and [1] the first two visible
    // text cells, [2] and [3] the last two cells of the row.
    uint8_t edgeCells[8] = {};
    uint8_t rowFlags = 0;
    uint8_t reserved[3] = {};
};
static_assert(sizeof(RowDescriptor) == 16);

// True when the two rows show different records or differ in the bounce or
// cursor flag. The edge cells are left out: a one-column shift changes them
// on every row, and the shift redraws them by itself.
bool rowDescriptorsDiffer(const RowDescriptor& a, const RowDescriptor& b);
