/*
 * Takes a find from the typed entry to its hits: accept moves the entry into text_ and sets
 * nextRow_, and findNext scans the rows from there. Entry and searched text have separate buffers,
 * so a cancelled or empty entry leaves the earlier text ready for another search.
 */
#include "results/FindField.h"

#include "console/CellWindow.h"
#include "results/DisplayRows.h"
#include "results/LineRecord.h"
#include "results/LineStore.h"
#include "results/Pane.h"
#include "results/RowRenderingScreen.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The find field starts after " Find String:" and a blank.
constexpr int32_t findFieldColumn = 15;
constexpr int32_t findFieldWidth = 65;

}  // namespace

void FindField::open(const CellArea& screenArea, uint8_t attribute) {
    open_ = 1;
    entry_[0] = '\0';
    showPrompt(screenArea);
    field_.screen->setCursor(findFieldColumn, 1);
    field_.beginEdit(entry_);
    field_.width = findFieldWidth;
    field_.textAttribute = attribute;
    field_.clearAttribute = attribute;
    field_.redraw();
    field_.activate();
}

void FindField::showPrompt(const CellArea& screenArea) {
    drawTextRow(screenArea, 0, " Find String:");
    field_.screen->setCursorMode(CursorMode::UNDERLINE);
    // Once the field is bound, its redraw puts the cursor back at its text.
    if (field_.buffer == entry_)
        field_.redraw();
}

void FindField::cancel() {
    open_ = 0;
    field_.deactivate();
}

void FindField::accept(uint32_t startRow) {
    // lineText returns upper-case text and strstr compares exactly, so the entry has to be upper
    // case as well to match.
    for (char* p = entry_; *p != '\0'; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    if (entry_[0] != '\0')
        std::snprintf(text_, sizeof text_, "%.79s", entry_);
    // This happens for an empty entry too, so Enter alone repeats the last text from startRow.
    nextRow_ = startRow;
    open_ = 0;
    field_.deactivate();
}

bool FindField::findNext(const DisplayRows& rows, LineStore& store, int32_t side, uint32_t& row, int32_t& column) {
    char text[maxRowCells + 8];
    for (uint32_t r = nextRow_; r < rows.count(); ++r) {
        if (!rows.hasSide(r, side))
            continue;
        store.lineText(text, rows.sideRecord(r, side));
        const char* hit = std::strstr(text, text_);
        if (hit == nullptr)
            continue;
        row = r;
        // The column counts from the first text cell: a hit in cell 6 gives 0.
        column = static_cast<int32_t>(hit - text);
        nextRow_ = r + 1;
        return true;
    }
    nextRow_ = 0;
    return false;
}
