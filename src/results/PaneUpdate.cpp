// The differential redraw of a pane: from what the drawn copy shows to the
// pane's new state with as little drawing as the move allows.

#include "results/Pane.h"

#include "results/LineStore.h"

#include <cstdlib>

// A third changed row is refused, since changedRows holds two; the calling move then gives up and
// the next one is tried.
bool Pane::addChangedRow(int32_t k) {
    if (changedCount >= 2)
        return false;
    changedRows[changedCount++] = k;
    return true;
}

bool Pane::anyRowVisible() const {
    for (int32_t r = 0; r < height() && r < paneRowCapacity; ++r)
        if (isRowVisible(r))
            return true;
    return false;
}

bool Pane::anyColumnVisible() const {
    for (int32_t k = 0; k < width(); ++k)
        if (isColumnVisible(k))
            return true;
    return false;
}

// The left edge skips the columns that must stay put in a sideways shift: six when
// filledNumbersMode is 0, otherwise one.
void Pane::setScrollArea() {
    copyArea(scrollArea, *this);
    scrollArea.left = left + (filledNumbersMode != 0 ? 1 : 6);
}

// Compares rows at the same index, so it also serves a repaint without a shift: with equal offsets
// nothing is scrolled and at most two rows are drawn.
bool Pane::tryColumnShift(const Pane& drawn) {
    changedCount = 0;
    for (int32_t k = 0; k < rowsFilled; ++k)
        if (rowDescriptorsDiffer(rows[k], drawn.rows[k]) && !addChangedRow(k))
            return false;
    if (!anyRowVisible())
        return false;
    setScrollArea();
    if (filledOffset > drawn.filledOffset) {
        scrollLeft();
        redrawEdgeColumns();
    } else if (filledOffset < drawn.filledOffset) {
        scrollRight();
        redrawEdgeColumns();
    }
    // Changed rows are drawn after the shift, which would otherwise move the fresh text too.
    redrawChangedRows();
    return true;
}

// Matches new row k - 1 with drawn row k. The last row has no drawn counterpart, so it is drawn in
// addition to the changed ones.
bool Pane::tryRowsUp(const Pane& drawn) {
    changedCount = 0;
    for (int32_t k = 1; k < rowsFilled; ++k)
        if (rowDescriptorsDiffer(rows[k - 1], drawn.rows[k]) && !addChangedRow(k - 1))
            return false;
    if (!isRowVisible(rowsFilled - 1) && !anyColumnVisible())
        return false;
    scrollUp();
    drawStoredRow(rowsFilled - 1);
    redrawChangedRows();
    return true;
}

// The mirror case: if the screen shows A B C and the pane wants X A B, rows 1 and 2 match and only
// row 0 is drawn.
bool Pane::tryRowsDown(const Pane& drawn) {
    changedCount = 0;
    for (int32_t k = 1; k < rowsFilled; ++k)
        if (rowDescriptorsDiffer(rows[k], drawn.rows[k - 1]) && !addChangedRow(k))
            return false;
    if (!isRowVisible(0) && !anyColumnVisible())
        return false;
    scrollDown();
    drawStoredRow(0);
    redrawChangedRows();
    return true;
}

// The drawn copy must describe the same rectangle, row count and number mode, with offsets at most
// one apart. Clearing drawn.valid therefore forces a full redraw.
void Pane::update(const Pane& drawn) {
    const bool comparable = drawn.valid != 0 && std::abs(filledOffset - drawn.filledOffset) <= 1 &&
                            filledNumbersMode == drawn.filledNumbersMode && rowsFilled == drawn.rowsFilled &&
                            left == drawn.left && top == drawn.top && right == drawn.right &&
                            bottom == drawn.bottom;
    if (comparable && (tryColumnShift(drawn) || tryRowsUp(drawn) || tryRowsDown(drawn)))
        return;
    redrawAll();
}
