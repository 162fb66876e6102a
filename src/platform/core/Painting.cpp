// Paint requests: invalid windows, synchronous paint and the paints the
// loop generates when nothing else waits.
#include "platform/core/DrawingLock.h"
#include "platform/core/IWindow.h"
#include "platform/core/WindowCore.h"

// A window may be painted when it and its ancestors below the top-level
// window are visible and update is enabled along the whole chain.
static bool paintable(const IWindow* window) {
    for (const IWindow* w = window; w; w = w->parent()) {
        if (!w->isUpdateEnabled()) return false;
        if (w->parent() && !w->isVisible()) return false;
    }
    return true;
}

// Marks windows under the drawing lock and collects those with WS_SYNCPAINT, which are painted
// only after the lock is released. The lambda takes itself as a parameter so that it can recurse
// into children.
void WindowCore::invalidate(IWindow* window, const IRectangle& area, bool children) {
    std::vector<IWindow*> syncPaint;
    auto mark = [&](auto& self, IWindow* w, const IRectangle& part) -> void {
        IRectangle bounds(IPoint(), w->size());
        IRectangle inside = part.intersection(bounds);
        // An area that misses the window invalidates all of it: for a 100 by 50 window, an empty
        // part marks the full 100 by 50.
        w->invalid_ = w->invalid_.unionWith(inside.isEmpty() ? bounds : inside);
        w->invalidFlag_ = true;
        w->paintDeferred_ = false;
        if (w->style() & WS_SYNCPAINT) syncPaint.push_back(w);
        if (children)
            for (IWindow* child : w->children_) self(self, child, IRectangle(IPoint(), child->size()));
    };
    {
        DrawingLock lock;
        mark(mark, window, area);
    }
    // Painting belongs to the window thread; a worker only wakes it, and paintOne finds the marked
    // windows, synchronous ones included.
    if (!isWindowThread()) {
        wake();
        return;
    }
    for (IWindow* w : syncPaint) {
        bool due;
        {
            DrawingLock lock;
            // Checked afresh for each window, since an earlier paint in this loop may have
            // validated it. The painting_ test stops a window that invalidates itself while
            // painting from recursing.
            due = w->invalidFlag_ && !w->painting_ && paintable(w);
        }
        if (due) paint(w);
    }
}

void WindowCore::paint(IWindow* window) {
    IEvent event(window, WM_PAINT);
    {
        DrawingLock lock;
        event.setRectangle(window->invalid_);
        window->painting_ = true;
    }
    dispatchNow(window, event);
    DrawingLock lock;
    window->painting_ = false;
    // Still invalid after its handler ran: deferring it keeps paintOne from choosing it again
    // immediately.
    if (window->invalidFlag_) window->paintDeferred_ = true;
}

// Paints at most one window per call, so the loop can look at its queue between paints.
bool WindowCore::paintOne() {
    IWindow* due = nullptr;
    {
        DrawingLock lock;
        for (IWindow* w : windows_) {
            if (w->invalidFlag_ && !w->paintDeferred_ && !w->painting_ && paintable(w)) {
                due = w;
                break;
            }
        }
    }
    if (!due) return false;
    paint(due);
    return true;
}

void WindowCore::validate(IWindow* window) {
    DrawingLock lock;
    window->invalidFlag_ = false;
    window->paintDeferred_ = false;
    window->invalid_ = IRectangle();
}

// Lifts every deferral, but reports true only if a deferred window is still invalid and a retry
// has something to paint.
bool WindowCore::undeferPaints() {
    DrawingLock lock;
    bool any = false;
    for (IWindow* w : windows_) {
        if (w->paintDeferred_ && w->invalidFlag_) any = true;
        w->paintDeferred_ = false;
    }
    return any;
}
