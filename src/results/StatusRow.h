#pragma once
// The status row of the results display, its first screen row, in the
// Reverse colour: the displayed file's label, arrow and name, the mode
// indicator, the horizontal offset and the help key. While a print job
// runs, it says so instead, and the last row says how to stop it.

#include "results/FileLabels.h"

#include <cstdint>

struct CellArea;

// The characters of the mode indicator.
inline constexpr uint8_t blockCursorIndicator = 18;
inline constexpr uint8_t mouseScrollingOffIndicator = 15;

class StatusRow {
public:
    // " NEW < name ... i  5 F1 Help" on the first row of screenArea: the
    // indicator i (a blank when no mode is shown) and the first shown text
    // column (horizontalOffset + 1, blank at 0).
    void draw(const CellArea& screenArea, const FileLabels& displayed, uint8_t indicator, int32_t horizontalOffset);
    // The rows while a print job runs: " NEW  name ... Printing" on the
    // first row and "   ESC - To Stop Printing " on the last.
    void drawPrinting(const CellArea& screenArea, const FileLabels& displayed);
};
