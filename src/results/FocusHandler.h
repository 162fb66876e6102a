#pragma once
// A handler of focus changes: it calls focusLost when the window it is
// attached to loses the keyboard focus. It never consumes the event, so the
// window's own focus processing always runs.

#include "platform/core/IHandler.h"

class FocusHandler : public IHandler {
public:
    FocusHandler() = default;
    ~FocusHandler() override = default;

    // Looks only at WM_FOCUSCHANGE; the low word of its second parameter is
    // 0 when the window is losing the focus. Always returns false.
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    // Called when the window loses the focus; the result is not used.
    virtual bool focusLost() { return false; }
};
