#pragma once
// An event handler: attached to windows, it sees their events before the
// window's own default processing.
//
// - handleEventsFor puts the handler at the head of the window's list;
//   attaching it again to the same window neither adds nor moves it.
// - Each event goes to the enabled handlers in list order until one returns
//   true from dispatchHandlerEvent; the window's default processing runs only
//   when none did.
// - A handler may detach itself (or others) inside its own callback; a
//   handler detached or destroyed during a dispatch is not called for that
//   event any more. A handler attached during a dispatch first sees the next
//   event.
// - Destroying a handler detaches it from every window.
// Window thread only.

#include <vector>

class IEvent;
class IWindow;

class IHandler {
public:
    IHandler() = default;
    virtual ~IHandler();
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;

    virtual IHandler& handleEventsFor(IWindow* window);
    virtual IHandler& stopHandlingEventsFor(IWindow* window);

    IHandler& enable(bool enabled = true) {
        enabled_ = enabled;
        return *this;
    }
    IHandler& disable() { return enable(false); }
    bool isEnabled() const { return enabled_; }

    bool isAttachedTo(const IWindow* window) const;

    // Returns true when the event is consumed.
    virtual bool dispatchHandlerEvent(IEvent& event) = 0;

private:
    friend class IWindow;
    std::vector<IWindow*> windows_;
    bool enabled_ = true;
};

inline void enableHandler(IHandler& handler) { handler.enable(); }
inline void disableHandler(IHandler& handler) { handler.disable(); }
