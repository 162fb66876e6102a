/*
 * Sorts an event into a move or a button message, hands a typed view to the matching hook and
 * copies that view's result back.
 */
#include "platform/core/MouseHandler.h"

bool MouseHandler::dispatchHandlerEvent(IEvent& event) {
    bool handled = false;
    if (event.eventId() == WM_MOUSEMOVE) {
        IMouseEvent move(event);
        handled = mouseMoved(move);
        event.setResult(move.result());
    } else if (IMouseClickEvent::isClickMessage(event.eventId())) {
        IMouseClickEvent click(event);
        handled = mouseClicked(click);
        event.setResult(click.result());
    }
    return handled;
}
