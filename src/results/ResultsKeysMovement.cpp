// Row movement of the results display: single steps, pages that count the
// displayed file's lines, the cursor of the expanded vertical split with its
// margins and block mode, and Shift marking of rows for bounce.
#include "results/ResultsScreen.h"

#include "console/KeyCode.h"
#include "engine/LineCode.h"
#include "results/LineRecord.h"

// Returns true when a move should stop: at an attempt to pass either end, or on landing on
// firstPairedRow. The sum is 64 bits wide, so row 0 with n = -1 gives -1 and is held at 0 instead
// of wrapping.
bool ResultsScreen::stepRow(uint32_t& row, int32_t n) {
    const int64_t v = static_cast<int64_t>(row) + n;
    if (v < 0) {
        row = 0;
        return true;
    }
    if (static_cast<uint64_t>(v) >= rows.count()) {
        row = rows.count() > 0 ? rows.count() - 1 : 0;
        return true;
    }
    row = static_cast<uint32_t>(v);
    return row == firstPairedRow;
}

// Counts either every display row or only rows that hold a line of the displayed side. In the
// second case a count of 22 that crosses 5 rows of the other side moves 27.
void ResultsScreen::moveRows(uint32_t& row, int32_t direction, int32_t count, bool stopAtSeparator) {
    if (count <= 0)
        return;
    bool everyRow = false;
    if (splitMode == expandedVerticalSplit) {
        everyRow = true;
    } else if (splitMode == horizontalSplit || splitMode == verticalSplit) {
        everyRow = count == 1 || row < firstPairedRow || (row == firstPairedRow && direction == -1);
    }
    if (everyRow) {
        for (int32_t i = 0; i < count; ++i) {
            if (stepRow(row, direction))
                break;
            // The separator test looks at topRow, not at row, so stopAtSeparator has meaning only
            // when the caller passes topRow itself.
            if (stopAtSeparator && topIsSeparator())
                break;
        }
        return;
    }
    int32_t i = 0;
    do {
        if (stepRow(row, direction))
            break;
        if (rows.hasSide(row, displayedSide))
            i += 1;
        if (stopAtSeparator && topIsSeparator())
            break;
    } while (i < count);
}

int32_t ResultsScreen::compareWithCursor(uint32_t row) const {
    if (cursorRow > row)
        return 1;
    if (cursorRow < row)
        return -1;
    return 0;
}

// Both records of the pair must have an unchanged first cell. A row beyond the display counts as
// changed.
bool ResultsScreen::isUnchangedPair(uint32_t row) {
    if (row >= rows.count())
        return false;
    const uint8_t code = rows.code(row);
    if (code != codeBothRow && code != codeEnd)
        return false;
    const uint32_t first = rows.firstRecord(row);
    return !cellChanged(store.firstCell(first)) && !cellChanged(store.firstCell(first + 1));
}

bool ResultsScreen::topIsSeparator() {
    return topRow < rows.count() && isSeparatorRow(rows, store, topRow);
}

// Finds the first row of the side whose number is at least lineNumber, and prefers a separator
// directly above it. It also sets topRow, which topIsSeparator reads; when nothing is found it
// returns 0 and leaves topRow alone.
uint32_t ResultsScreen::gotoLine(int32_t lineNumber, int32_t side) {
    if (lineNumber <= 0)
        return 0;
    for (uint32_t i = 0; i < rows.count(); ++i) {
        if (!rows.hasSide(i, side))
            continue;
        if (store.lineNumber(rows.sideRecord(i, side)) < lineNumber)
            continue;
        topRow = i;
        if (i > 0) {
            topRow = i - 1;
            if (!topIsSeparator())
                topRow = i;
        }
        return topRow;
    }
    return 0;
}

int32_t ResultsScreen::topLineNumber(int32_t side) {
    uint32_t i = topRow;
    while (i < rows.count() && !rows.hasSide(i, side))
        ++i;
    if (i >= rows.count())
        return 0;
    return store.lineNumber(rows.sideRecord(i, side));
}

void ResultsScreen::moveCursor(int32_t key, int32_t direction, bool shift) {
    if (blockCursorMode && !stepper.walking()) {
        // Going up, the row above the cursor decides which region is crossed. From row 15 with
        // rows 10 to 14 unchanged, the search runs to 9, steps back to 10 and gives a distance of
        // -5.
        if (direction == -1)
            stepRow(cursorRow, -1);
        const bool region = isUnchangedPair(cursorRow);
        if (!stepRow(cursorRow, direction)) {
            while (isUnchangedPair(cursorRow) == region) {
                if (stepRow(cursorRow, direction))
                    break;
            }
        }
        if (direction == -1 && isUnchangedPair(cursorRow) != region)
            stepRow(cursorRow, 1);
        stepper.begin(static_cast<int32_t>(static_cast<int64_t>(cursorRow) - previousCursorRow), key, shift);
        // The search only measured the distance; the cursor returns to its start and the walk
        // covers it one row at a time.
        cursorRow = previousCursorRow;
    }

    moveRows(cursorRow, direction, 1, false);
    // Two rows of margin are kept above and below the cursor by scrolling the top row along with
    // it.
    if (cursorRow > lastCursorRow)
        moveRows(topRow, 1, 1, false);
    if (cursorRow < topRow + 2)
        moveRows(topRow, -1, 1, false);

    stepper.advance();
}

// Going down marks the row before leaving it, going up after reaching it. So 10 to 13 flips 10, 11
// and 12, and the way back flips the same three rows again.
void ResultsScreen::markRows() {
    const int32_t d = compareWithCursor(previousCursorRow);
    while (compareWithCursor(previousCursorRow) != 0) {
        const uint32_t before = previousCursorRow;
        if (d == 1) {
            toggleBounce(previousCursorRow);
            moveRows(previousCursorRow, 1, 1, false);
        } else {
            moveRows(previousCursorRow, -1, 1, false);
            toggleBounce(previousCursorRow);
        }
        // A row that cannot move any further (the cursor beyond the rows)
        // ends the marking.
        if (previousCursorRow == before)
            break;
    }
}
