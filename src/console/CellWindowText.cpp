// The text output operations of the cell window: they store characters and
// attributes in the planes and repaint the cells they changed.

#include "console/CellWindow.h"

#include "platform/core/DrawingLock.h"
#include "settings/SettingsBlock.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr uint8_t blank = 32;
constexpr uint8_t doubleRule = 205;
}  // namespace

// Sets the shared zero-based dirty range, both as plane indexes and as rows and columns, for the
// flushDirty call that follows.
void CellWindow::markDirty(int32_t fromIndex, int32_t toIndex) {
    // The dirty range never reaches past the grid's last cell; a range whose
    // end comes before its start draws nothing.
    const int32_t lastCell = rows * columns - 1;
    if (toIndex > lastCell)
        toIndex = lastCell;
    firstIndex = fromIndex;
    firstRow = fromIndex / columns;
    firstColumn = fromIndex % columns;
    lastIndex = toIndex;
    // Division truncates toward zero, so without this test an end of -1 would name row 0 instead
    // of lying before the grid.
    lastRow = toIndex < 0 ? -1 : toIndex / columns;
    lastColumn = toIndex < 0 ? -1 : toIndex % columns;
}

// Walks a linear cell position p through the text, then derives the dirty range and the new cursor
// from where p ends. The lock spans both the plane writes and the flush.
void CellWindow::storeText(const char* text, bool markup) {
    DrawingLock lock;
    firstColumn = cursorColumn - 1;
    firstRow = cursorRow - 1;
    firstIndex = firstRow * columns + firstColumn;
    const int32_t gridCells = rows * columns;
    int32_t p = firstIndex;
    // Bytes are read as unsigned, so a value such as 205 reaches the plane unchanged.
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(text); *b != 0; ++b) {
        if (*b == 10) {
            // A line feed keeps the column; only a carriage return goes back to the row's start,
            // so a new line needs both.
            p += columns;
        } else if (*b == 13) {
            p -= p % columns;
        } else if (markup && (*b == MARK_SOFT || *b == MARK_HIGHLIGHTED || *b == MARK_NORMAL ||
                              *b == MARK_REVERSE)) {
            const int entry = *b == MARK_SOFT ? 3 : *b == MARK_HIGHLIGHTED ? 1 : *b == MARK_NORMAL ? 0 : 2;
            // A mark takes up no cell, and the attribute it selects stays in force after the call.
            attribute = settings.colorAttributes[entry];
        } else {
            // Cells past the grid are never stored; the position still
            // advances, so the cursor ends where the text would have ended.
            if (p >= 0 && p < gridCells) {
                chars[p] = *b;
                attrs[p] = static_cast<uint8_t>(attribute);
            }
            ++p;
        }
    }
    // Floor division: a cursor left of column 1 and a carriage return can
    // make firstColumn + d negative.
    const int32_t d = p - firstIndex;
    // With 80 columns, 15 characters from column 71 give 70 + 15 = 85: one row down, zero-based
    // column 5, so the cursor lands in column 6.
    const int32_t endColumn = firstColumn + d;
    int32_t rowStep = endColumn / columns;
    if (endColumn % columns < 0)
        --rowStep;
    const int32_t columnAtEnd = endColumn - rowStep * columns;
    lastColumn = columnAtEnd;
    lastRow = firstRow + rowStep;
    lastIndex = p;
    if (lastIndex > gridCells - 1) {
        lastIndex = gridCells - 1;
        lastRow = lastIndex / columns;
        lastColumn = lastIndex % columns;
    }
    flushDirty();
    // The cursor comes from the unclamped end: filling the bottom row of 25 leaves it at row 26,
    // column 1, where clearToEol does nothing.
    cursorColumn = columnAtEnd + 1;
    cursorRow = cursorRow + rowStep;
}

void CellWindow::write(const char* text) {
    storeText(text, false);
}

void CellWindow::writeMarkup(const char* text) {
    storeText(text, true);
}

void CellWindow::printf(const char* format, ...) {
    // Longer output is cut to 203 characters plus the terminating zero.
    char buffer[204];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    write(buffer);
}

void CellWindow::putChar(char character) {
    const char text[2] = {character, 0};
    write(text);
}

// Fills a linear run of cells, not a rectangle: rows between the two positions are covered in
// full. Each pair is a character followed by its attribute; cursor and current attribute stay as
// they are.
void CellWindow::putCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2, const uint8_t* pairs) {
    DrawingLock lock;
    const int32_t from = (row1 - 1) * columns + (column1 - 1);
    int32_t to = (row2 - 1) * columns + (column2 - 1);
    const int32_t gridCells = rows * columns;
    if (to > gridCells - 1)
        to = gridCells - 1;
    for (int32_t i = from < 0 ? 0 : from; i <= to; ++i) {
        // Indexing from the unclipped start keeps pairs aligned: with from at -2, cell 0 takes the
        // third pair, pairs[4] and pairs[5].
        chars[i] = pairs[2 * (i - from)];
        attrs[i] = pairs[2 * (i - from) + 1];
    }
    markDirty(from < 0 ? 0 : from, to);
    flushDirty();
}

void CellWindow::clearToEol() {
    DrawingLock lock;
    const int32_t from = (cursorRow - 1) * columns + (cursorColumn - 1);
    const int32_t to = cursorRow * columns - 1;
    // Must precede the fills: a cursor two columns past the edge would make the length -1, which
    // becomes a huge size_t.
    if (cursorRow < 1 || cursorRow > rows || cursorColumn < 1 || cursorColumn > columns)
        return;
    std::memset(chars + from, blank, static_cast<size_t>(to - from + 1));
    std::memset(attrs + from, static_cast<uint8_t>(attribute), static_cast<size_t>(to - from + 1));
    markDirty(from, to);
    flushDirty();
}

void CellWindow::clearScreen() {
    {
        DrawingLock lock;
        const size_t cells = static_cast<size_t>(rows * columns);
        std::memset(chars, blank, cells);
        std::memset(attrs, static_cast<uint8_t>(attribute), cells);
        markDirty(0, rows * columns - 1);
        flushDirty();
    }
    // Runs after the inner block has released its lock.
    setCursor(1, 1);
}

void CellWindow::drawRule(int32_t row) {
    setCursor(1, row);
    char rule[204];
    // Leaves room for the terminating zero in rule, however wide the grid is.
    const int32_t length = columns < 203 ? columns : 203;
    std::memset(rule, doubleRule, static_cast<size_t>(length));
    rule[length] = 0;
    write(rule);
}

void CellWindow::writePromptLine(const char* text) {
    setCursor(1, rows);
    // Set before clearing, because clearToEol paints its blanks with the current attribute; it
    // also remains set for whatever the caller writes next.
    attribute = settings.colorAttributes[2];
    clearToEol();
    write(text);
}

void CellWindow::showTitle(const char* text) {
    attribute = settings.colorAttributes[0];
    clearScreen();
    attribute = settings.colorAttributes[2];
    // clearScreen left the cursor at row 1, column 1, so this recolours the whole title row
    // without moving the cursor.
    clearToEol();
    write(text);
    attribute = settings.colorAttributes[0];
    setCursor(1, 3);
}

// Changes the planes only, with no repaint. The top left cell gets '1' with attribute 1; digits
// repeat every 10 diagonals, attributes every 127.
void CellWindow::fillTestPattern() {
    DrawingLock lock;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            chars[r * columns + c] = static_cast<uint8_t>('0' + (r + c + 1) % 10);
            attrs[r * columns + c] = static_cast<uint8_t>((r + c + 1) % 127);
        }
}
