#pragma once
// Handlers of paint, size, command and scroll events. Each hook returns
// false (not handled) unless overridden.

#include "platform/core/IHandler.h"
#include "platform/core/WindowEvents.h"

// WM_PAINT. A handler that draws with WinBeginPaint / WinEndPaint validates
// the window; one that returns without that leaves it invalid, and the paint
// request comes again.
class PaintHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool paintWindow(IPaintEvent&) { return false; }
};

// WM_SIZE: sent to a window right after its size changed.
class ResizeHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool windowResized(IResizeEvent&) { return false; }
};

// WM_COMMAND and WM_SYSCOMMAND (closing the frame arrives as WM_SYSCOMMAND
// SC_CLOSE at the frame's client).
class CommandHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool command(ICommandEvent&) { return false; }
    virtual bool systemCommand(ICommandEvent&) { return false; }
};

// WM_VSCROLL and WM_HSCROLL from a scroll bar, sent to the scroll bar's
// owner.
class ScrollHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool lineUp(IScrollEvent&) { return false; }
    virtual bool lineDown(IScrollEvent&) { return false; }
    virtual bool pageUp(IScrollEvent&) { return false; }
    virtual bool pageDown(IScrollEvent&) { return false; }
    virtual bool lineLeft(IScrollEvent&) { return false; }
    virtual bool lineRight(IScrollEvent&) { return false; }
    virtual bool pageLeft(IScrollEvent&) { return false; }
    virtual bool pageRight(IScrollEvent&) { return false; }
    virtual bool scrollBoxTrack(IScrollEvent&) { return false; }
    virtual bool scrollBoxPosition(IScrollEvent&) { return false; }
    virtual bool scrollEnd(IScrollEvent&) { return false; }
};
