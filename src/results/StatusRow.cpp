#include "results/StatusRow.h"

#include "results/Pane.h"
#include "results/RowRenderingScreen.h"

#include <cstdio>

void StatusRow::draw(const CellArea& screenArea, const FileLabels& displayed, uint8_t indicator,
                     int32_t horizontalOffset) {
    char offset[16] = "   ";
    if (horizontalOffset != 0)
        std::snprintf(offset, sizeof offset, "%3d", horizontalOffset + 1);
    std::snprintf(text_, sizeof text_, " %s %c %-60.60s%c%s F1 Help", displayed.label,
                  static_cast<char>(displayed.arrow), displayed.name, static_cast<char>(indicator), offset);
    drawTextRow(screenArea, 0, text_);
}

void StatusRow::drawPrinting(const CellArea& screenArea, const FileLabels& displayed) {
    std::snprintf(text_, sizeof text_, " %s  %-60.60s     Printing", displayed.label, displayed.name);
    drawTextRow(screenArea, 0, text_);
    drawTextRow(screenArea, screenArea.bottom - screenArea.top, "   ESC - To Stop Printing ");
}
