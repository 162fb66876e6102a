#pragma once
// The mouse handler: mouseClicked for button messages (down, up, click,
// double click, chord), mouseMoved for WM_MOUSEMOVE. Both return false unless
// overridden; a click nobody on the window takes goes on to the parent.

#include "platform/core/IHandler.h"
#include "platform/core/IMouseEvent.h"

class MouseHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool mouseClicked(IMouseClickEvent&) { return false; }
    virtual bool mouseMoved(IMouseEvent&) { return false; }
};
