/*
 * Implements the window tree, window geometry and visibility, and the last steps of event
 * delivery. Changes to geometry or appearance are written under DrawingLock, then reported to
 * WindowCore as invalid areas, so painting happens later through WM_PAINT. An event reaches
 * dispatch, which tries the handlers and then defaultProcedure; that passes keys to the owner,
 * clicks to the parent, and paints the background. The tree links are raw pointers without
 * ownership, so the destructor has to unhook handlers, children, parent and owned windows before
 * the object goes.
 */
#include "platform/core/IWindow.h"

#include <algorithm>

#include "platform/core/Colors.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/IHandler.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/PresentationSpace.h"
#include "platform/core/WindowCore.h"

IWindow::IWindow(DesktopTag)
    : id_(0), style_(WS_VISIBLE), parent_(nullptr), owner_(nullptr), visible_(true), backgroundColor_(CLR_BACKGROUND) {}

IWindow* IWindow::desktopWindow() {
    static IWindow desktop{DesktopTag{}};
    return &desktop;
}

// A parent given as the desktop is stored as null, so a top-level window is recognised by parent_
// being null and is not entered in the desktop's child list here. The window is linked to its
// parent before WindowCore hears of it.
IWindow::IWindow(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect, uint32_t style)
    : id_(id),
      style_(style),
      parent_(parent == desktopWindow() ? nullptr : parent),
      owner_(owner),
      rect_(rect),
      visible_(style & WS_VISIBLE),
      backgroundColor_(CLR_PALEGRAY) {
    {
        DrawingLock lock;
        if (parent_) parent_->children_.push_back(this);
    }
    WindowCore::get().added(this);
}

IWindow::~IWindow() {
    // The desktop object never went through WindowCore::added, so it has nothing to take back.
    if (this == desktopWindow()) return;
    for (IHandler* h : handlers_) h->windows_.erase(std::remove(h->windows_.begin(), h->windows_.end(), this), h->windows_.end());
    handlers_.clear();
    WindowCore& core = WindowCore::get();
    {
        DrawingLock lock;
        // Children are not deleted, only detached; from here on they count as top-level windows.
        for (IWindow* child : children_) child->parent_ = nullptr;
        children_.clear();
        if (parent_) parent_->children_.erase(std::remove(parent_->children_.begin(), parent_->children_.end(), this), parent_->children_.end());
    }
    // Owned windows outlive their owner. Their link must be cleared, because defaultProcedure
    // follows owner_ when it passes events on.
    for (IWindow* w : core.windows())
        if (w->owner_ == this) w->owner_ = nullptr;
    // Runs after the unlinking above, so a parent that lays out its children again no longer finds
    // this one in the list.
    if (parent_) parent_->childLayoutChanged(this);
    core.removed(this);
}

std::vector<IWindow*> IWindow::children() const {
    DrawingLock lock;
    return children_;
}

IRectangle IWindow::rect() const {
    if (this == desktopWindow()) return IRectangle(IPoint(), platformBackend().desktopSize());
    DrawingLock lock;
    return rect_;
}

IWindow& IWindow::moveTo(const IPoint& position) { return moveSizeTo(IRectangle(position, size())); }

IWindow& IWindow::sizeTo(const ISize& size) { return moveSizeTo(IRectangle(position(), size)); }

// Only a real change has effects: an equal rectangle returns early. A size change runs in a fixed
// order: surface (top-level windows only), the sizeChanged hook, invalidation, then WM_SIZE, so
// handlers of WM_SIZE see the new size and finished hook work. A top-level window that merely
// moves invalidates nothing, as its content is unchanged.
IWindow& IWindow::moveSizeTo(const IRectangle& rect) {
    if (this == desktopWindow()) return *this;
    IRectangle old;
    {
        DrawingLock lock;
        old = rect_;
        rect_ = rect;
    }
    if (old == rect) return *this;
    WindowCore& core = WindowCore::get();
    bool resized = old.size() != rect.size();
    if (resized) {
        if (!parent_) core.resizeSurface(this);
        sizeChanged(old.size());
    }
    if (parent_ || resized) core.invalidate(this, IRectangle(IPoint(), rect.size()), true);
    // The area the window used to cover belongs to the parent and must be repainted there.
    if (parent_) core.invalidate(parent_, old, false);
    if (resized && core.isWindowThread()) {
        // Sizes travel as 16-bit halves of a parameter, so they are clamped instead of wrapping:
        // 70000 becomes 65535 and -5 becomes 0.
        auto clamp = [](int32_t v) { return uint16_t(std::clamp(v, 0, 0xFFFF)); };
        IEvent e(this, WM_SIZE, IEventParameter(clamp(old.width()), clamp(old.height())),
                 IEventParameter(clamp(rect.width()), clamp(rect.height())));
        core.dispatchNow(this, e);
    }
    return *this;
}

ISize IWindow::minimumSize() const {
    DrawingLock lock;
    return minimumSize_;
}

IWindow& IWindow::setMinimumSize(const ISize& size) {
    {
        DrawingLock lock;
        if (minimumSize_ == size) return *this;
        minimumSize_ = size;
    }
    // The hook is called after the lock's scope has ended, and only when the size really changed.
    if (parent_) parent_->childLayoutChanged(this);
    return *this;
}

static IPoint desktopOrigin(const IWindow* window) {
    IPoint origin;
    // Sums positions up the parent chain; null gives (0,0). A child at (10,5) in a top-level
    // window at (100,200) has the origin (110,205), so mapPoint turns its point (3,4) into desktop
    // point (113,209).
    for (const IWindow* w = window; w && w != IWindow::desktopWindow(); w = w->parent()) origin = origin + w->position();
    return origin;
}

IPoint IWindow::mapPoint(const IPoint& point, const IWindow* from, const IWindow* to) {
    return point + desktopOrigin(from) - desktopOrigin(to);
}

IRectangle IWindow::desktopRect() const { return IRectangle(desktopOrigin(this), size()); }

bool IWindow::isVisible() const {
    DrawingLock lock;
    return visible_;
}

IWindow& IWindow::show(bool visible) {
    {
        DrawingLock lock;
        if (visible_ == visible) return *this;
        visible_ = visible;
    }
    WindowCore& core = WindowCore::get();
    if (visible) core.invalidate(this, IRectangle(IPoint(), size()), true);
    // Needed for hiding above all: the parent has to paint over the place the window leaves.
    if (parent_) core.invalidate(parent_, rect(), false);
    return *this;
}

IWindow& IWindow::setFont(const IFont& font) {
    {
        DrawingLock lock;
        font_ = font;
    }
    return refresh();
}

IFont IWindow::font() const {
    DrawingLock lock;
    return font_ ? *font_ : IFont();
}

bool IWindow::hasFont() const {
    DrawingLock lock;
    return font_.has_value();
}

IWindow& IWindow::refresh() { return refresh(IRectangle(IPoint(), size())); }

IWindow& IWindow::refresh(const IRectangle& area) {
    WindowCore::get().invalidate(this, area, false);
    return *this;
}

bool IWindow::isInvalid() const {
    DrawingLock lock;
    return invalidFlag_;
}

IRectangle IWindow::invalidRect() const {
    DrawingLock lock;
    // invalidFlag_ decides, not the stored rectangle, which means nothing while the flag is off.
    return invalidFlag_ ? invalid_ : IRectangle();
}

IWindow& IWindow::enableUpdate(bool enabled) {
    {
        DrawingLock lock;
        if (updateEnabled_ == enabled) return *this;
        updateEnabled_ = enabled;
    }
    if (enabled) WindowCore::get().invalidate(this, IRectangle(IPoint(), size()), true);
    return *this;
}

bool IWindow::isUpdateEnabled() const {
    DrawingLock lock;
    return updateEnabled_;
}

void IWindow::postEvent(const IEvent& event) { WindowCore::get().post(this, event); }

void IWindow::postEvent(uint32_t eventId, IEventParameter p1, IEventParameter p2) {
    postEvent(IEvent(this, eventId, p1, p2));
}

uint64_t IWindow::sendEvent(const IEvent& event) { return WindowCore::get().send(this, event); }

uint64_t IWindow::sendEvent(uint32_t eventId, IEventParameter p1, IEventParameter p2) {
    return sendEvent(IEvent(this, eventId, p1, p2));
}

IWindow& IWindow::setFocus() {
    WindowCore::get().setFocus(this);
    return *this;
}

IWindow& IWindow::capturePointer(bool capture) {
    WindowCore& core = WindowCore::get();
    // A release counts only while this window holds the capture, so a late release cannot take it
    // from another window.
    if (capture)
        core.setCapture(this);
    else if (core.capture() == this)
        core.setCapture(nullptr);
    return *this;
}

bool IWindow::hasPointerCaptured() const { return WindowCore::get().capture() == this; }

bool IWindow::dispatch(IEvent& event) {
    event.setWindow(this);
    // Handlers may add or remove handlers while they run. The copy keeps the iteration valid, and
    // the search in handlers_ skips any removed meanwhile; one added during the event does not see
    // it.
    std::vector<IHandler*> snapshot = handlers_;
    for (IHandler* h : snapshot) {
        if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end() || !h->isEnabled()) continue;
        if (h->dispatchHandlerEvent(event)) return true;
        // A handler may have sent the same event through another window, which changes its window,
        // so it is set back for the next handler.
        event.setWindow(this);
    }
    return defaultProcedure(event);
}

static bool passOn(IWindow* next, IEvent& event) {
    return next ? WindowCore::get().dispatchNow(next, event) : false;
}

bool IWindow::defaultProcedure(IEvent& event) {
    uint32_t id = event.eventId();
    if (id == WM_CHAR) return passOn(owner_, event);
    if (IMouseClickEvent::isClickMessage(id)) return passOn(parent_, event);
    // The owner comes first and the parent is only the substitute; with neither, passOn returns
    // false and the event stays unconsumed.
    if (id == WM_HELP || id == WM_SYSCOMMAND || id == WM_COMMAND) return passOn(owner_ ? owner_ : parent_, event);
    if (id == WM_PAINT) {
        paintBackground();
        return true;
    }
    return false;
}

// What is left of r once hole is cut out, as up to four rectangles.
static void subtract(const IRectangle& r, const IRectangle& hole, std::vector<IRectangle>& out) {
    // Full-width strips above and below the hole come first, then the pieces beside it, so the
    // parts never overlap. For r (0,0,100,50) and hole (20,10,60,30) they are (0,30,100,50),
    // (0,0,100,10), (0,10,20,30) and (60,10,100,30).
    IRectangle h = r.intersection(hole);
    if (h.isEmpty()) {
        out.push_back(r);
        return;
    }
    if (h.maxY < r.maxY) out.push_back(IRectangle(r.minX, h.maxY, r.maxX, r.maxY));
    if (r.minY < h.minY) out.push_back(IRectangle(r.minX, r.minY, r.maxX, h.minY));
    if (r.minX < h.minX) out.push_back(IRectangle(r.minX, h.minY, h.minX, h.maxY));
    if (h.maxX < r.maxX) out.push_back(IRectangle(h.maxX, h.minY, r.maxX, h.maxY));
}

void IWindow::paintBackground() {
    HPS ps = WinBeginPaint(this);
    std::vector<IRectangle> parts{IRectangle(IPoint(), size())};
    // Child rectangles are already in this window's coordinates, so they can be cut out directly.
    // Hidden children are skipped and their area is filled. A part wholly under a child yields no
    // pieces and disappears.
    for (IWindow* child : children()) {
        if (!child->isVisible()) continue;
        std::vector<IRectangle> next;
        for (const IRectangle& r : parts) subtract(r, child->rect(), next);
        parts.swap(next);
    }
    for (const IRectangle& r : parts) WinFillRect(ps, r, backgroundColor_);
    WinEndPaint(ps);
}
