/*
 * Each dispatcher filters on the event id, wraps the event in its typed view and passes that view
 * to a virtual hook, whose bool tells the caller whether the event was handled. An event with
 * another id calls no hook and comes back as false.
 */
#include "platform/core/WindowHandlers.h"

bool PaintHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_PAINT) return false;
    IPaintEvent paint(event);
    return paintWindow(paint);
}

bool ResizeHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_SIZE) return false;
    IResizeEvent resize(event);
    return windowResized(resize);
}

bool CommandHandler::dispatchHandlerEvent(IEvent& event) {
    ICommandEvent command(event);
    bool handled = false;
    if (event.eventId() == WM_COMMAND)
        handled = this->command(command);
    else if (event.eventId() == WM_SYSCOMMAND)
        handled = systemCommand(command);
    // The hook works on a view constructed from the event, so a result it set there has to be
    // carried back to the caller's event, even when the hook answered false.
    event.setResult(command.result());
    return handled;
}

bool ScrollHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_VSCROLL && event.eventId() != WM_HSCROLL) return false;
    IScrollEvent scroll(event);
    bool vertical = scroll.isVertical();
    switch (scroll.scrollCommand()) {
    case SB_LINEUP: return vertical ? lineUp(scroll) : lineLeft(scroll);
    case SB_LINEDOWN: return vertical ? lineDown(scroll) : lineRight(scroll);
    case SB_PAGEUP: return vertical ? pageUp(scroll) : pageLeft(scroll);
    case SB_PAGEDOWN: return vertical ? pageDown(scroll) : pageRight(scroll);
    case SB_SLIDERTRACK: return scrollBoxTrack(scroll);
    case SB_SLIDERPOSITION: return scrollBoxPosition(scroll);
    case SB_ENDSCROLL: return scrollEnd(scroll);
    default: return false;
    }
}
