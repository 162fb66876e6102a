#pragma once
// The choice of what each pane row of the results display shows: which
// file a pane shows, and the record and flags of each of its rows, from the
// display's rows and the state of the display that the choice reads (the
// results screen's paneSide, alignedRowDescriptor and sideRowDescriptor
// call these); and the rows that span the whole screen.

#include "results/DisplayRows.h"
#include "results/DisplayState.h"
#include "results/LineStore.h"
#include "results/Pane.h"
#include "results/RowBuffer.h"
#include "results/RowRendering.h"

#include <cstdint>

// What the pane rows are chosen from.
struct PaneView {
    const DisplayRows& rows;
    LineStore& store;
    int32_t displayedSide = 1;
    int32_t splitMode = 0;
    int32_t controllingSide = 0;
    uint32_t topRow = 0;
};

// The side a pane shows (0 old, 1 new): pane 0 the displayed file, pane 1
// the other, except in the vertical splits with controllingSide set, where
// the two change places.
int32_t paneSideOf(int32_t displayedSide, int32_t splitMode, int32_t controllingSide, int32_t pane);

// The descriptor of display row topRow + r in pane p, as the two files
// stand side by side row for row: a side with no line in the row shows a
// blank row, and in the expanded vertical split a row whose bounce unit is
// taken shows the other file's line.
RowDescriptor alignedRowDescriptorOf(const PaneView& view, int32_t pane, uint32_t r, bool cursor);

// The descriptor of the next pane row when the pane lists its own file's
// lines one after another from the top row on: rows without a line of the
// pane's side are passed over. walk is the pane's, started at the top row.
RowDescriptor sideRowDescriptorOf(const PaneView& view, int32_t pane, SideRowWalk& walk);

// A text row across the screen width (screenColumns) in the Reverse
// colour: the status row, the hint row and the rows of a print.
void renderTextRow(const char* text, RowBuffer& into);
// The divider of the horizontal split across the screen width.
void renderSplitDivider(RowBuffer& into);
// The same put on row r of area, the whole screen's area.
void drawTextRow(const CellArea& area, int32_t r, const char* text);
void drawSplitDivider(const CellArea& area, int32_t r);
