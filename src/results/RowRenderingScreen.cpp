/*
 * Chooses what a pane row shows and draws the rows that span the screen. alignedRowDescriptorOf
 * turns a PaneView and a pane row into a side, then a record index, and lets the store describe
 * that record. sideRowDescriptorOf takes its row from a walk and goes through the same choice, so
 * both listings treat blanks alike.
 */
#include "results/RowRenderingScreen.h"

#include "results/Bounce.h"

// The two swaps cancel each other: with displayedSide 1, a vertical split and controllingSide set,
// pane 0 gives side 0 and pane 1 gives side 1.
int32_t paneSideOf(int32_t displayedSide, int32_t splitMode, int32_t controllingSide, int32_t pane) {
    int32_t side = displayedSide & 1;
    if (pane == 1)
        side ^= 1;
    if (isVerticalSplit(splitMode) && controllingSide != 0)
        side ^= 1;
    return side;
}

RowDescriptor alignedRowDescriptorOf(const PaneView& view, int32_t pane, uint32_t r, bool cursor) {
    int32_t side = paneSideOf(view.displayedSide, view.splitMode, view.controllingSide, pane);
    const uint32_t row = view.topRow + r;
    const bool shown = row < view.rows.count();
    bool bounced = false;
    if (shown && view.splitMode == expandedVerticalSplit) {
        DisplayBounceRows bounceRows(view.rows, view.store, view.rows.count());
        bounced = isRowTaken(bounceRows, row);
    }
    const int32_t width = isVerticalSplit(view.splitMode) ? (pane == 0 ? leftPaneWidth : rightPaneWidth) : screenColumns;
    // Must come before the record is looked up, so that the other file's line is found; the width
    // stays that of the pane.
    if (bounced)
        side ^= 1;

    // Every index from recordCount on is a blank row; past the rows the
    // new side's blank index is the one after the old side's.
    uint32_t record = recordCount;
    if (!shown)
        record = recordCount + (side == 1 ? 1 : 0);
    else if (view.rows.hasSide(row, side))
        record = view.rows.sideRecord(row, side);
    RowDescriptor descriptor = view.store.describeRow(record, width);
    if (cursor)
        descriptor.rowFlags |= rowCursorFlag;
    if (bounced)
        descriptor.rowFlags |= rowBouncedFlag;
    return descriptor;
}

RowDescriptor sideRowDescriptorOf(const PaneView& view, int32_t pane, SideRowWalk& walk) {
    // alignedRowDescriptorOf adds topRow again, so the row from the walk arrives unchanged, also
    // if the unsigned difference wraps.
    return alignedRowDescriptorOf(view, pane, walk.next() - view.topRow, false);
}

void renderTextRow(const char* text, RowBuffer& into) { renderReverseLine(text, screenColumns, into); }

void renderSplitDivider(RowBuffer& into) { renderDividerRow(screenColumns, into); }

void drawTextRow(const CellArea& area, int32_t r, const char* text) {
    RowBuffer row;
    renderTextRow(text, row);
    area.drawRow(r, row);
}

void drawSplitDivider(const CellArea& area, int32_t r) {
    RowBuffer row;
    renderSplitDivider(row);
    area.drawRow(r, row);
}
