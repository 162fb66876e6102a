#pragma once
// The page image of the queued printer: a grid of character cells with an
// attribute per cell (0 normal, 1 highlighted), a cursor and the range of
// cells changed since the page was last drawn. Rows never wrap: text past a
// row's end, and rows past the page's last, are dropped; the lines dropped
// with those rows are counted.

#include <cstdint>

inline constexpr int32_t pageImageCells = 34020;

class QueuePage {
public:
    // The geometry; rows × columns is kept within the cells.
    void setGeometry(int32_t columns, int32_t rows);
    int32_t columns() const { return columnCount; }
    int32_t rows() const { return rowCount; }

    void write(const char* text);
    void setCursor(int32_t column, int32_t row);
    void markAllDirty();
    void clear();
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void putChar(char character);

    // Lines written on rows past the page's last since the count was reset:
    // a row counts once, for a character or the line end written there.
    int32_t droppedLines() const { return droppedLineCount; }
    void resetDroppedLines() { droppedLineCount = 0; }

    char cellAt(int32_t column, int32_t row) const { return cells[row * columnCount + column]; }
    uint8_t attributeAt(int32_t column, int32_t row) const { return cellAttributes[row * columnCount + column]; }

    uint8_t attribute = 0;
    int32_t cursorColumn = 1;
    int32_t cursorRow = 1;
    int32_t firstDirtyRow = 0;
    int32_t lastDirtyRow = -1;
    int32_t firstDirtyColumn = 0;
    int32_t lastDirtyColumn = -1;
    int32_t firstDirtyCell = 0;
    int32_t lastDirtyCell = -1;
    char cells[pageImageCells] = {};
    uint8_t cellAttributes[pageImageCells] = {};

private:
    void noteDroppedRow();

    int32_t columnCount = 0;
    int32_t rowCount = 0;
    int32_t droppedLineCount = 0;
    // The last row past the page's end that was counted (0 for none).
    int32_t countedRow = 0;
};
