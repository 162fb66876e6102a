#pragma once
// A pane: one rectangle of the results screen that shows display rows, one
// RowDescriptor per pane row. The results screen keeps each pane twice: the
// state it wants and a copy of what the screen shows. A repaint stores fresh
// descriptors into the pane, calls update with the drawn copy, which draws
// only the difference, and then assigns the pane to the drawn copy.
//
// The update knows three cheap moves, each with at most two further rows
// changed: the text moved one column sideways, the rows moved up one, the
// rows moved down one. It shifts the screen region and draws only what the
// shift cannot supply; anything else redraws the whole pane.

#include "results/RowBuffer.h"
#include "results/RowDescriptor.h"

#include <cstdint>

class CellWindow;
class LineStore;

// A rectangle of cells, 0-based, all four edges inclusive, on a window.
struct CellArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    CellWindow* window = nullptr;

    // Puts the first (right - left + 1) pairs of row into row r of the
    // area. Panes draw their rows with it; the results screen its status
    // and hint rows on the whole screen's area.
    void drawRow(int32_t r, const RowBuffer& row) const;
};

// Copies the four coordinates.
void copyArea(CellArea& destination, const CellArea& source);
// Stores 1-based coordinates as 0-based ones.
void setArea(CellArea& area, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Rows a pane can hold: the tallest screen has 76 rows, a pane at most 74.
inline constexpr int32_t paneRowCapacity = 76;

// The edge-cell pairs (' ', Normal) twice, refreshed by Pane::attach; edge
// pairs equal to them are not redrawn after a column shift.
extern uint8_t blankEdgeCells[4];

class Pane : public CellArea {
public:
    // The pane draws on window and renders from store.
    void attach(LineStore* lineStore, CellWindow* cellWindow);
    // A new rectangle; nothing stored, not valid.
    void place(const CellArea& rectangle);
    // Copies coordinates, state and the stored descriptors of source (the
    // descriptors only when source is valid and has rows); the window, the
    // changed rows and the scroll area stay.
    static void assign(Pane& destination, const Pane& source);

    // Stores the descriptor of pane row r, from row 0 upward; row 0 takes
    // the current horizontal offset and line-number mode. A row beyond the
    // pane's height stops the program.
    void storeRow(int32_t r, const RowDescriptor& descriptor);
    // Brings the screen from what drawn shows to this pane's state.
    void update(const Pane& drawn);

    // Renders and draws every stored row.
    void redrawAll();
    // Renders and draws the rows listed in changedRows.
    void redrawChangedRows();
    // Puts back the edge cells of every stored row after a column shift.
    void redrawEdgeColumns();

    // True when the whole of pane row r, or of pane column k, lies on the
    // desktop.
    bool isRowVisible(int32_t r) const;
    bool isColumnVisible(int32_t k) const;

    // The pane's content one row up or down.
    void scrollUp();
    void scrollDown();
    // The text columns one cell left or right.
    void scrollLeft();
    void scrollRight();

    int32_t width() const { return right - left + 1; }
    int32_t height() const { return bottom - top + 1; }

    int32_t valid = 0;              // 1 once row 0 was stored since the last place
    int32_t filledOffset = 0;       // horizontalOffset when row 0 was stored
    int32_t filledNumbersMode = 0;  // lineNumbers when row 0 was stored
    int32_t rowsFilled = 0;         // highest row stored + 1
    int32_t changedCount = 0;       // entries of changedRows in use, 0 to 2
    LineStore* store = nullptr;
    RowDescriptor rows[paneRowCapacity] = {};
    int32_t changedRows[2] = {};
    CellArea scrollArea;            // the text columns, for column shifts

private:
    // The scroll area: the pane less its number columns (or separator).
    void setScrollArea();
    // Records row k as changed; false when two are already recorded.
    bool addChangedRow(int32_t k);
    bool anyRowVisible() const;
    bool anyColumnVisible() const;
    // The three cheap moves; each returns false when it does not apply.
    bool tryColumnShift(const Pane& drawn);
    bool tryRowsUp(const Pane& drawn);
    bool tryRowsDown(const Pane& drawn);
    // Renders and draws row r.
    void drawStoredRow(int32_t r);
};
