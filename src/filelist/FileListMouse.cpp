// The file list's mouse hook: the targets of the bottom row, and presses on
// entries.

#include "filelist/FileListView.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"

// Translates presses into listKey calls, so the mouse and the keys share one path. True means the
// press was used up, which holds for a left press anywhere in the bottom row.
bool FileListScreen::mouseClicked(IMouseClickEvent& event) {
    FileListView& v = fileListView;
    int32_t column = 0;
    int32_t row = 0;
    theScreen->cellAt(event, column, row);
    const IMouseClickEvent::MouseButton button = event.mouseButton();
    const IMouseClickEvent::MouseAction action = event.mouseAction();

    if (row == theScreen->rows && button == IMouseClickEvent::button1 &&
        (action == IMouseClickEvent::down || action == IMouseClickEvent::doubleClick)) {
        // "Up" and "Down" start five cells apart in the paging text, as 71 and 76 do, so those two
        // ranges must follow listStatusColumn.
        if (column >= 29 && column <= 30)
            listKey(KeyCode::F7);
        else if (column >= 38 && column <= 40)
            listKey(KeyCode::ESC);
        else if (v.pagingShown && column >= 71 && column <= 72)
            listKey(KeyCode::PAGE_UP);
        else if (v.pagingShown && column >= 76 && column <= 79)
            listKey(KeyCode::PAGE_DOWN);
        return true;
    }

    if (column < v.firstColumn || row < v.firstRow || row - v.firstRow >= v.rowsPerColumn)
        return false;
    // The reverse of entryCell: with 10 rows and columns 20 wide, column 25, row 18 gives 10 * 1 +
    // 3 = 13.
    const int32_t index = v.rowsPerColumn * ((column - v.firstColumn) / v.columnWidth) + (row - v.firstRow);
    v.clickedIndex = index;
    if (index >= v.shownCount)
        return false;

    if (action == IMouseClickEvent::down &&
        (button == IMouseClickEvent::button1 || button == IMouseClickEvent::button2)) {
        listKey(LIST_PICK);
        return true;
    }
    // A double click acts on the cursor entry, not on clickedIndex, and so relies on the first
    // press having moved the cursor there.
    if (action == IMouseClickEvent::doubleClick && button == IMouseClickEvent::button1) {
        listKey(KeyCode::ENTER);
        return true;
    }
    if (action == IMouseClickEvent::doubleClick && button == IMouseClickEvent::button2) {
        listKey(KeyCode::CTRL_ENTER);
        return true;
    }
    return false;
}
