/*
 * Stores text in a flat grid, row after row, at a cursor that counts from 1, while the cell
 * accessors count from 0. printf and putChar both go through write, which gives each cell the
 * attribute set at that moment. setGeometry has to come first: with no columns or rows, no cell is
 * stored.
 */
#include "printing/PageImage.h"

#include <cstdarg>
#include <cstdio>

void QueuePage::setGeometry(int32_t columns, int32_t rows) {
    columnCount = columns < 0 ? 0 : (columns > pageImageCells ? pageImageCells : columns);
    rowCount = rows < 0 ? 0 : rows;
    // Dividing instead of multiplying keeps huge row counts from overflowing. With 100 columns at
    // most 340 rows fit.
    if (columnCount > 0 && rowCount > pageImageCells / columnCount)
        rowCount = pageImageCells / columnCount;
    if (columnCount == 0)
        rowCount = 0;
}

void QueuePage::noteDroppedRow() {
    // The row last counted is remembered, so several characters and the line end on one dropped
    // row add 1 together.
    if (cursorRow > rowCount && cursorRow != countedRow) {
        countedRow = cursorRow;
        ++droppedLineCount;
    }
}

void QueuePage::write(const char* text) {
    for (const char* p = text; *p != 0; ++p) {
        if (*p == '\n') {
            noteDroppedRow();
            cursorColumn = 1;
            ++cursorRow;
        } else if (*p == '\r') {
            cursorColumn = 1;
        } else if (cursorColumn >= 1 && cursorColumn <= columnCount && cursorRow >= 1 && cursorRow <= rowCount) {
            // With 80 columns, column 3 of row 2 is cell 82.
            const int32_t cell = (cursorRow - 1) * columnCount + cursorColumn - 1;
            cells[cell] = *p;
            cellAttributes[cell] = attribute;
            ++cursorColumn;
        } else if (cursorColumn <= columnCount) {
            // A row below the page's last: the text is dropped, the cursor
            // still moves along the row.
            noteDroppedRow();
            ++cursorColumn;
        }
    }
}

void QueuePage::setCursor(int32_t column, int32_t row) {
    cursorColumn = column;
    cursorRow = row;
}

void QueuePage::markAllDirty() {
    firstDirtyRow = 0;
    lastDirtyRow = rowCount - 1;
    firstDirtyColumn = 0;
    lastDirtyColumn = columnCount - 1;
    firstDirtyCell = 0;
    lastDirtyCell = rowCount * columnCount - 1;
}

void QueuePage::clear() {
    markAllDirty();
    for (int32_t i = firstDirtyCell; i <= lastDirtyCell; ++i) {
        cells[i] = ' ';
        cellAttributes[i] = attribute;
    }
    cursorColumn = 1;
    cursorRow = 1;
    // Row numbers start again on the new page, so the remembered row is forgotten; the count of
    // dropped lines runs on over the pages.
    countedRow = 0;
}

void QueuePage::printf(const char* format, ...) {
    // Formatted text longer than 327 characters is cut.
    char buffer[328];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    write(buffer);
}

void QueuePage::putChar(char character) {
    const char text[2] = {character, 0};
    write(text);
}
