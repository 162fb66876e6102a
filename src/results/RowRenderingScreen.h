#pragma once
// The rendering members of the results screen, written over any screen type
// that has the results screen's fields (displayedSide, splitMode,
// controllingSide, topRow, corcor, corlin, textLine, isRowTaken) and the
// line store as a base (describeRow). The results screen's paneSide,
// alignedRowDescriptor, sideRowDescriptor, renderTextLine and
// renderSeparatorRow call these.

#include "results/DisplayState.h"
#include "results/LineStore.h"
#include "results/RowRendering.h"

#include <cstdint>

// The side a pane shows (0 old, 1 new): pane 0 the displayed file, pane 1
// the other, except in the vertical splits with controllingSide set, where
// the two change places.
template <class Screen>
int32_t paneSideOf(const Screen& screen, int32_t pane) {
    int32_t side = screen.displayedSide & 1;
    if (pane == 1)
        side ^= 1;
    if ((screen.splitMode == 2 || screen.splitMode == 3) && screen.controllingSide != 0)
        side ^= 1;
    return side;
}

// The descriptor of display row topRow + r in pane p, as the two files
// stand side by side row for row: a side with no line in the row shows a
// blank row, and in the expanded vertical split a row whose bounce unit is
// taken shows the other file's line.
template <class Screen>
RowDescriptor alignedRowDescriptorOf(Screen& screen, int32_t pane, uint32_t r, bool cursor) {
    int32_t side = paneSideOf(screen, pane);
    const uint32_t row = screen.topRow + r;
    uint8_t code = 'B';
    uint32_t index = recordCount;
    bool bounced = false;
    if (row < displayRowCount) {
        code = screen.corcor[row];
        index = screen.corlin[row];
        if (screen.splitMode == 3)
            bounced = screen.isRowTaken(row);
    }
    const bool vertical = screen.splitMode == 2 || screen.splitMode == 3;
    const int32_t width = vertical ? (pane == 0 ? leftPaneWidth : rightPaneWidth) : screenColumns;
    if (screen.splitMode == 3 && bounced)
        side ^= 1;

    uint32_t record = recordCount;
    if (side == 0) {
        if (code != 'N')
            record = index;
    } else if (code == 'B') {
        record = index + 1;
    } else if (code == 'N' || code == 'E') {
        record = index;
    }
    RowDescriptor descriptor = screen.describeRow(record, width);
    if (cursor)
        descriptor.rowFlags |= rowCursorFlag;
    if (bounced)
        descriptor.rowFlags |= rowBouncedFlag;
    return descriptor;
}

// The descriptor of pane row r when the pane lists its own file's lines one
// after another from the top row on: rows without a line of the pane's side
// are passed over. Called for r = 0, 1, 2, ... in order for one pane.
template <class Screen>
RowDescriptor sideRowDescriptorOf(Screen& screen, int32_t pane, uint32_t r) {
    const int32_t side = paneSideOf(screen, pane);
    if (r == 0) {
        sideRowCursor[0] = screen.topRow;
        sideRowCursor[1] = screen.topRow;
    }
    const uint8_t otherOnly = side == 0 ? 'N' : 'O';
    uint32_t k = sideRowCursor[side];
    while (k < displayRowCount && screen.corcor[k] == otherOnly)
        ++k;
    sideRowCursor[side] = k;
    RowDescriptor descriptor = alignedRowDescriptorOf(screen, pane, k - screen.topRow, false);
    if (k < displayRowCount)
        sideRowCursor[side] = k + 1;
    return descriptor;
}

// The screen's textLine across the screen width in the Reverse colour.
template <class Screen>
void renderTextLineOf(const Screen& screen) {
    renderReverseLine(screen.textLine, screenColumns);
}

// The divider of the horizontal split across the screen width.
inline void renderSeparatorRowOfScreen() {
    renderDividerRow(screenColumns);
}
