#pragma once
// Test records for the row renderers and the panes: a line store filled
// with source-line, separator and message records built the way display
// preparation builds them, with the settings the renderers read.

#include "results/DisplayState.h"
#include "results/LineStore.h"
#include "results/RowBuffer.h"
#include "results/RowRendering.h"
#include "settings/SettingsBlock.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint8_t testNormal = 0x1F;
inline constexpr uint8_t testHighlighted = 0x1E;
inline constexpr uint8_t testReverse = 0x70;
inline constexpr uint8_t testSoft = 0x17;

inline void setTestColors() {
    const uint8_t attributes[4] = {testNormal, testHighlighted, testReverse, testSoft};
    for (int i = 0; i < 4; ++i)
        settings.colorAttributes[i] = attributes[i];
}

// The header fields of record computed from its cells 0 .. rowCells - 1.
inline void finishRecord(LineRecord& r, int32_t lineNumber) {
    r.lineNumber = lineNumber;
    r.firstTextColumn = noFirstColumn;
    r.firstChangedColumn = noFirstColumn;
    r.lastTextColumn = 0;
    r.lastChangedColumn = 0;
    for (int32_t k = firstTextCell; k < rowCells; ++k)
        if (cellCharacter(r.cells[k]) != ' ') {
            r.firstTextColumn = static_cast<uint16_t>(k);
            break;
        }
    for (int32_t k = r.firstTextColumn; k < rowCells; ++k)
        if (cellChanged(r.cells[k])) {
            r.firstChangedColumn = static_cast<uint16_t>(k);
            break;
        }
    for (int32_t k = rowCells - 1; k >= 0; --k)
        if (cellCharacter(r.cells[k]) != ' ') {
            r.lastTextColumn = static_cast<uint16_t>(k);
            break;
        }
    for (int32_t k = r.lastTextColumn; k >= 0; --k)
        if (cellChanged(r.cells[k])) {
            r.lastChangedColumn = static_cast<uint16_t>(k);
            break;
        }
}

// A source line: its number in cells 0-4, the text from cell 6. marks has a
// '^' under every changed text character; numberChanged marks cells 0-4.
inline LineRecord sourceRecord(int32_t lineNumber, const std::string& text, const std::string& marks = "",
                               bool numberChanged = false) {
    LineRecord record;
    for (int32_t k = 0; k < maxRowCells; ++k)
        record.cells[k] = blankCell;
    char number[16];
    std::snprintf(number, sizeof number, "%05d", lineNumber % 100000);
    for (int32_t k = 0; k < 5; ++k)
        record.cells[k] = makeCell(static_cast<uint8_t>(number[k]), numberChanged);
    for (size_t k = 0; k < text.size() && firstTextCell + static_cast<int32_t>(k) < rowCells; ++k)
        record.cells[firstTextCell + k] = makeCell(static_cast<uint8_t>(text[k]), k < marks.size() && marks[k] == '^');
    finishRecord(record, lineNumber);
    return record;
}

// The separator of a collapsed run: '>' five times, then the break
// character, with the column fields of a record without text.
inline LineRecord testSeparator() {
    LineRecord record;
    for (int32_t k = 0; k < maxRowCells; ++k)
        record.cells[k] = k < 5 ? makeCell('>') : makeCell('-');
    record.lineNumber = 0;
    record.firstTextColumn = noFirstColumn;
    record.firstChangedColumn = noFirstColumn;
    record.lastTextColumn = 0;
    record.lastChangedColumn = 0;
    return record;
}

// A line store with room for count records of cells cells each, in memory;
// recordCount is set to count.
inline std::unique_ptr<LineStore> makeTestStore(int32_t cells, uint32_t count) {
    rowCells = cells;
    recordSize = 2 * cells + recordHeaderSize;
    clearDisplayStoreState();
    recordCount = count;
    return std::make_unique<LineStore>(count, count);
}

// The characters of the first width pairs of row.
inline std::string textOf(const RowBuffer& row, int32_t width) {
    std::string out;
    for (int32_t k = 0; k < width; ++k)
        out += static_cast<char>(row.bytes[2 * k]);
    return out;
}

// The attributes of the first width pairs of row, as letters: N Normal, H
// Highlighted, R Reverse, S Soft, and '?' for anything else.
inline std::string colorsOf(const RowBuffer& row, int32_t width) {
    std::string out;
    for (int32_t k = 0; k < width; ++k) {
        const uint8_t a = row.bytes[2 * k + 1];
        out += a == testNormal ? 'N' : a == testHighlighted ? 'H' : a == testReverse ? 'R' : a == testSoft ? 'S' : '?';
    }
    return out;
}
