/*
 * Keeps the tie between handlers and windows in two lists, one on each side. Attaching or
 * detaching updates both in one call, so dispatch and isAttachedTo agree.
 */
#include "platform/core/IHandler.h"

#include <algorithm>

#include "platform/core/IWindow.h"

IHandler::~IHandler() {
    // The loop walks this handler's own list while shrinking the windows' lists, so its iterators
    // stay valid. Without it a window would keep a dangling pointer.
    for (IWindow* w : windows_) w->handlers_.erase(std::remove(w->handlers_.begin(), w->handlers_.end(), this), w->handlers_.end());
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
    if (!window || isAttachedTo(window)) return *this;
    window->handlers_.insert(window->handlers_.begin(), this);
    windows_.push_back(window);
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    if (!window || !isAttachedTo(window)) return *this;
    window->handlers_.erase(std::remove(window->handlers_.begin(), window->handlers_.end(), this), window->handlers_.end());
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    return *this;
}

bool IHandler::isAttachedTo(const IWindow* window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}
