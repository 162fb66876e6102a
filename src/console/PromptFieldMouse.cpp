// Clicks on a prompt field: place the cursor, accept the value with a double
// click, or step to another prompt row of the screen.

#include "console/PromptFieldEditor.h"

#include "console/KeyCode.h"
#include "console/PromptFieldNavigation.h"
#include "platform/core/IMouseEvent.h"

#include <cstring>

bool PromptFieldEditor::clickCell(int32_t cx, int32_t ry, int32_t button, int32_t action) {
    const bool button1 = button == IMouseClickEvent::button1;
    const bool button2 = button == IMouseClickEvent::button2;
    const bool down = action == IMouseClickEvent::down;
    const bool doubleClick = action == IMouseClickEvent::doubleClick;

    if (button1 && down && ry != row && cx >= column) {
        if (!isPromptRow(ry))
            return false;
        promptNavTarget = ry;
        promptNavDistance = ry > row ? ry - row : row - ry;
        editKey(row < ry ? KeyCode::DOWN : KeyCode::UP);
        return true;
    }
    if (ry != row || cx < column)
        return false;
    // The position counts from the field's first cell; the display offset
    // of a text longer than the field is not added.
    const int32_t p = cx - column;
    const int32_t textLength = static_cast<int32_t>(std::strlen(buffer));
    if (button1 && down) {
        cursor = p < textLength ? p : textLength;
        redraw();
        return true;
    }
    if (button1 && doubleClick && p <= textLength) {
        editKey(KeyCode::ENTER);
        return true;
    }
    if (button2 && doubleClick && p <= textLength) {
        editKey(KeyCode::CTRL_ENTER);
        return true;
    }
    return false;
}
