#pragma once
// One display line of the results display: a short header that tells where
// text and changes lie, then one 16-bit cell per screen column. A cell holds
// the character in its low byte and the changed mark in bit 8; the other bits
// are zero. Cells 0-4 hold the line number (or the '>' of a separator, or the
// start of a message), cell 5 is where the column separator is drawn, and
// column n of the source line lies in cell 6 + n.
//
// Only the first rowCells cells of a record are in use; a record occupies
// recordSize = 2 * rowCells + 12 bytes wherever records are copied or stored.

#include <cstdint>

// The most cells a record can have: the number cells, the separator cell and
// 312 text cells.
inline constexpr int32_t maxRowCells = 318;
// The first cell of the text.
inline constexpr int32_t firstTextCell = 6;
// The cells of the line number.
inline constexpr int32_t numberCells = 5;
// Bytes of the header in front of the cells.
inline constexpr int32_t recordHeaderSize = 12;

// The character blank without the changed mark.
inline constexpr uint16_t blankCell = 0x0020;
// The changed mark of a cell.
inline constexpr uint16_t changedMark = 0x0100;
// firstTextColumn / firstChangedColumn of a record without text or changes.
inline constexpr uint16_t noFirstColumn = 319;

struct LineRecord {
    int32_t lineNumber = 0;            // line in the source file; 0 for separators and messages
    uint16_t firstTextColumn = 0;      // first non-blank cell from cell 6 on; 319 when none
    uint16_t firstChangedColumn = 0;   // first marked cell from firstTextColumn on; 319 when none
    uint16_t lastTextColumn = 0;       // last non-blank cell, cells 0-4 included; 0 when none
    uint16_t lastChangedColumn = 0;    // last marked cell at or before lastTextColumn; 0 when none
    uint16_t cells[maxRowCells] = {};
};
static_assert(sizeof(LineRecord) == recordHeaderSize + 2 * maxRowCells);

// The character byte of a cell.
inline constexpr uint8_t cellCharacter(uint16_t cell) {
    return static_cast<uint8_t>(cell & 0xFF);
}

// True when the cell carries the changed mark.
inline constexpr bool cellChanged(uint16_t cell) {
    return (cell & changedMark) != 0;
}

// A cell of character c, with the changed mark when changed.
inline constexpr uint16_t makeCell(uint8_t c, bool changed = false) {
    return static_cast<uint16_t>(c | (changed ? changedMark : 0));
}
