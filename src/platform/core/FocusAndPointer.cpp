// Keyboard focus, activation and the pointer position.
#include <algorithm>

#include "platform/core/IFrameWindow.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/IWindow.h"
#include "platform/core/WindowCore.h"

static std::vector<IWindow*> chainOf(IWindow* window) {
    std::vector<IWindow*> chain;
    for (IWindow* w = window; w; w = w->parent()) chain.push_back(w);
    return chain;
}

// WM_FOCUSCHANGE goes to the window losing the focus and to each of its
// ancestors that loses it too (parameter 2's low word 0), then likewise to
// the window gaining it and its ancestors (1). Parameter 1 names the other
// window.
void WindowCore::focusChange(IWindow* from, IWindow* to) {
    std::vector<IWindow*> fromChain = chainOf(from), toChain = chainOf(to);
    auto inChain = [](const std::vector<IWindow*>& chain, IWindow* w) {
        return std::find(chain.begin(), chain.end(), w) != chain.end();
    };
    for (IWindow* w : fromChain) {
        if (inChain(toChain, w)) break;
        IEvent e(w, WM_FOCUSCHANGE, IEventParameter(uint64_t(reinterpret_cast<uintptr_t>(to))),
                 IEventParameter(uint16_t(0), uint16_t(0)));
        dispatchNow(w, e);
    }
    for (IWindow* w : toChain) {
        if (inChain(fromChain, w)) break;
        IEvent e(w, WM_FOCUSCHANGE, IEventParameter(uint64_t(reinterpret_cast<uintptr_t>(from))),
                 IEventParameter(uint16_t(1), uint16_t(0)));
        dispatchNow(w, e);
    }
}

void WindowCore::setFocus(IWindow* window) {
    IWindow* old = focus();
    focus_ = window;
    if (!active_ || old == window) return;
    focusChange(old, window);
}

void WindowCore::setActive(bool active) {
    if (active_ == active) return;
    IWindow* window = focus_;
    if (!active) {
        active_ = false;
        focusChange(window, nullptr);
    } else {
        active_ = true;
        focusChange(nullptr, window);
    }
}

void WindowCore::setPointerPosition(const IPoint& desktop, bool byProgram) {
    pointer_ = desktop;
    if (!byProgram) return;
    backend().pointerMoved(desktop);
    // Moving the pointer makes a mouse move for the window under it, as the
    // user's move would.
    IWindow* target = capture_;
    if (!target) {
        IFrameWindow* frame = primaryFrame();
        target = frame ? windowAt(frame, desktop) : nullptr;
        if (!target) return;
    }
    IPoint local = IWindow::mapPoint(desktop, nullptr, target);
    queueInput(target, IEvent(target, WM_MOUSEMOVE, mousePositionParameter(local),
                              IEventParameter(uint16_t(0), heldKeyFlags())));
}

IWindow* WindowCore::windowAt(IWindow* root, const IPoint& desktop) {
    if (!root->desktopRect().contains(desktop)) return nullptr;
    IWindow* hit = root;
    for (bool descended = true; descended;) {
        descended = false;
        std::vector<IWindow*> kids = hit->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if ((*it)->isVisible() && (*it)->desktopRect().contains(desktop)) {
                hit = *it;
                descended = true;
                break;
            }
        }
    }
    return hit;
}

uint16_t WindowCore::heldKeyFlags() const {
    return uint16_t((keyState(VK_SHIFT) ? KC_SHIFT : 0) | (keyState(VK_CTRL) ? KC_CTRL : 0) |
                    (keyState(VK_ALT) ? KC_ALT : 0));
}
