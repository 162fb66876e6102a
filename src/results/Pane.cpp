/*
 * Remembers what a rectangle of the results display shows as one descriptor per row, so that rows
 * can be drawn again from the line store without a new fill. Attaching comes first and gives the
 * pane its store and window; placing it voids the content, and storing row 0 starts a new fill
 * that the redraws then rely on. Areas hold inclusive bounds counted from 0, while cells are put
 * at positions counted from 1.
 */
#include "results/Pane.h"

#include "common/InternalCheck.h"
#include "console/CellWindow.h"
#include "results/LineStore.h"
#include "results/RowBuffer.h"
#include "results/RowRendering.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

uint8_t blankEdgeCells[4] = {' ', 0, ' ', 0};

void copyArea(CellArea& destination, const CellArea& source) {
    destination.left = source.left;
    destination.top = source.top;
    destination.right = source.right;
    destination.bottom = source.bottom;
}

// Takes bounds counted from 1: 1, 1, 80, 25 is kept as 0, 0, 79, 24.
void setArea(CellArea& area, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    area.left = left - 1;
    area.top = top - 1;
    area.right = right - 1;
    area.bottom = bottom - 1;
}

void CellArea::drawRow(int32_t r, const RowBuffer& row) const {
    if (window == nullptr || right < left)
        return;
    // A row buffer holds the widest row; a wider area gets no more than that.
    const int32_t lastColumn = std::min(right, left + rowBufferPairs - 1);
    window->putCells(left + 1, top + r + 1, lastColumn + 1, top + r + 1, row.bytes);
}

void Pane::attach(LineStore* lineStore, CellWindow* cellWindow) {
    window = cellWindow;
    scrollArea.window = cellWindow;
    store = lineStore;
    const uint8_t normal = settings.colorAttributes[0];
    blankEdgeCells[0] = ' ';
    blankEdgeCells[1] = normal;
    blankEdgeCells[2] = ' ';
    blankEdgeCells[3] = normal;
}

// Until row 0 is stored again, redrawAll and redrawEdgeColumns draw nothing, so old rows can't
// appear at the new position.
void Pane::place(const CellArea& rectangle) {
    copyArea(*this, rectangle);
    rowsFilled = 0;
    valid = 0;
}

// The destination keeps its own window and scrollArea; descriptors are copied only when the
// source's fill is valid.
void Pane::assign(Pane& destination, const Pane& source) {
    copyArea(destination, source);
    destination.valid = source.valid;
    destination.filledOffset = source.filledOffset;
    destination.filledNumbersMode = source.filledNumbersMode;
    destination.rowsFilled = source.rowsFilled;
    destination.store = source.store;
    if (source.valid != 0 && source.rowsFilled > 0)
        std::copy(source.rows, source.rows + source.rowsFilled, destination.rows);
}

void Pane::storeRow(int32_t r, const RowDescriptor& descriptor) {
    // Rows 0 .. height - 1 belong to the pane; a row below it would be drawn
    // over whatever lies under the pane.
    MARBLISK_CHECK(r >= 0 && r < height() && r < paneRowCapacity, "r lt paneRows", 15921);
    // Row 0 must be stored first: it fixes the offset and number mode for the whole fill and drops
    // the count of an earlier, longer one.
    if (r == 0) {
        filledOffset = horizontalOffset;
        filledNumbersMode = settings.lineNumbers;
        rowsFilled = 1;
        valid = 1;
    }
    rowsFilled = std::max(rowsFilled, r + 1);
    rows[r] = descriptor;
}

void Pane::drawStoredRow(int32_t r) {
    RowBuffer row;
    store->renderRow(rows[r], width(), row);
    drawRow(r, row);
}

void Pane::redrawAll() {
    if (valid == 0 || rowsFilled <= 0)
        return;
    for (int32_t r = 0; r < rowsFilled; ++r)
        drawStoredRow(r);
}

// Unlike redrawAll this doesn't test valid, so changedRows must name rows already stored.
void Pane::redrawChangedRows() {
    for (int32_t i = 0; i < changedCount; ++i)
        drawStoredRow(changedRows[i]);
}

void Pane::redrawEdgeColumns() {
    if (valid == 0 || window == nullptr)
        return;
    // The first two text columns of the pane and its last two columns.
    const int32_t textColumn = left + (filledNumbersMode != 0 ? 1 : 6);
    for (int32_t k = 0; k < rowsFilled; ++k) {
        const int32_t row = top + k + 1;
        const uint8_t* edges = rows[k].edgeCells;
        if (std::memcmp(edges, blankEdgeCells, 4) != 0)
            window->putCells(textColumn + 1, row, textColumn + 2, row, edges);
        if (std::memcmp(edges + 4, blankEdgeCells, 4) != 0)
            window->putCells(right, row, right + 1, row, edges + 4);
    }
}

bool Pane::isRowVisible(int32_t r) const {
    return window->isCellRectOnDesktop(left + 1, top + r + 1, right + 1, top + r + 1);
}

bool Pane::isColumnVisible(int32_t k) const {
    return window->isCellRectOnDesktop(left + k + 1, top + 1, left + k + 1, bottom + 1);
}

void Pane::scrollUp() { window->deleteLine(top, left, bottom, right); }

void Pane::scrollDown() { window->insertLine(top, left, bottom, right); }

// Sideways only scrollArea moves, with bounds that place and assign leave alone; vertical
// scrolling moves the whole pane.
void Pane::scrollLeft() {
    scrollArea.window->deleteChar(scrollArea.top, scrollArea.left, scrollArea.bottom, scrollArea.right);
}

void Pane::scrollRight() {
    scrollArea.window->insertChar(scrollArea.top, scrollArea.left, scrollArea.bottom, scrollArea.right);
}
