/*
 * Formats the status texts in local buffers and passes them to drawTextRow; no state is kept
 * between calls.
 */
#include "results/StatusRow.h"

#include "results/Pane.h"
#include "results/RowRenderingScreen.h"

#include <cstdio>

namespace {

// Room for the longest row the formats below make.
constexpr int statusTextSize = 200;

}  // namespace

void StatusRow::draw(const CellArea& screenArea, const FileLabels& displayed, uint8_t indicator,
                     int32_t horizontalOffset) {
    char text[statusTextSize];
    // Three blanks match the width of "%3d", so the help key keeps its column for numbers up to
    // 999; an offset of 4 shows "  5".
    char offset[16] = "   ";
    if (horizontalOffset != 0)
        std::snprintf(offset, sizeof offset, "%3d", horizontalOffset + 1);
    // The name is padded or cut to 60 bytes, which fixes the indicator's place and bounds the row.
    std::snprintf(text, sizeof text, " %s %c %-60.60s%c%s F1 Help", displayed.label,
                  static_cast<char>(displayed.arrow), displayed.name, static_cast<char>(indicator), offset);
    drawTextRow(screenArea, 0, text);
}

void StatusRow::drawPrinting(const CellArea& screenArea, const FileLabels& displayed) {
    char text[statusTextSize];
    std::snprintf(text, sizeof text, " %s  %-60.60s     Printing", displayed.label, displayed.name);
    drawTextRow(screenArea, 0, text);
    drawTextRow(screenArea, screenArea.bottom - screenArea.top, "   ESC - To Stop Printing ");
}
