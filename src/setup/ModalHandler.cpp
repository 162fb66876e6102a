/*
 * Filters mouse clicks for setup screens and turns an accepted one into a cell; on false, column
 * and row stay untouched.
 */
#include "setup/ModalHandler.h"

#include "console/CellWindow.h"

bool setupClickCell(const IMouseClickEvent& event, int32_t& column, int32_t& row) {
    if (event.mouseButton() != IMouseClickEvent::button1)
        return false;
    const auto action = event.mouseAction();
    if (action != IMouseClickEvent::down && action != IMouseClickEvent::doubleClick)
        return false;
    theScreen->cellAt(event, column, row);
    return true;
}
