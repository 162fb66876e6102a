/*
 * Holds the state that windows share: their list, a backing surface for each top-level window,
 * focus, capture, pointer and key state, and the back end. A window enters through added and
 * leaves through removed, which also drops the focus and capture pointers to it. placementOf ties
 * a window to pixels by adding up positions along its parents. Changes of capture and pointer
 * level are passed on to the back end, while moves and minimising by the user are applied to the
 * frame here.
 */
#include "platform/core/WindowCore.h"

#include <algorithm>

#include "platform/BackendChoice.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IWindow.h"

WindowCore& WindowCore::get() {
    static WindowCore core;
    return core;
}

// The thread that first calls get becomes the window thread, until install puts its own caller in
// that place.
WindowCore::WindowCore() : windowThread_(std::this_thread::get_id()) {}

PlatformBackend& WindowCore::backend() {
    // Created on first use, so a back end installed beforehand keeps the environment from being
    // consulted.
    if (!backend_) backend_ = createBackendFromEnvironment();
    return *backend_;
}

PlatformBackend& platformBackend() { return WindowCore::get().backend(); }

void installBackend(std::unique_ptr<PlatformBackend> backend) { WindowCore::get().install(std::move(backend)); }

void WindowCore::install(std::unique_ptr<PlatformBackend> backend) {
    {
        // Other threads may post, so the queues are emptied under their mutex. Events still
        // waiting are dropped, not carried over to the new back end.
        std::lock_guard<std::mutex> lock(queueMutex_);
        posted_.clear();
        input_.clear();
    }
    windowThread_ = std::this_thread::get_id();
    // Assigned directly because setCapture would notify the back end that is about to be replaced.
    focus_ = capture_ = nullptr;
    active_ = true;
    pointerLevel_ = 0;
    pointer_ = {};
    shiftDown_ = ctrlDown_ = altDown_ = false;
    strokeFlags_ = 0;
    capsLock_ = scrollLock_ = false;
    numLock_ = true;
    // Closed while the old back end still exists; the assignment below destroys it.
    help_.close();
    backend_ = std::move(backend);
}

bool WindowCore::isWindowThread() const { return std::this_thread::get_id() == windowThread_; }

void WindowCore::added(IWindow* window) {
    DrawingLock lock;
    windows_.push_back(window);
    // Child windows draw on their top-level window's surface and get none of their own. The map
    // entry must exist before resizeSurface, which does nothing for a window it cannot find.
    if (!window->parent()) {
        surfaces_[window] = std::make_unique<BackingSurface>();
        resizeSurface(window);
    }
}

void WindowCore::removed(IWindow* window) {
    purge(window);
    // Compares focus_ itself, since focus() gives null while the program is inactive and a pointer
    // to the removed window would remain.
    if (focus_ == window) focus_ = nullptr;
    // Goes through setCapture so that the back end learns of the loss.
    if (capture_ == window) setCapture(nullptr);
    DrawingLock lock;
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    surfaces_.erase(window);
}

std::vector<IFrameWindow*> WindowCore::frames() const {
    std::vector<IFrameWindow*> out;
    for (IWindow* w : windows_)
        if (w->isFrameWindow()) out.push_back(static_cast<IFrameWindow*>(w));
    return out;
}

IFrameWindow* WindowCore::primaryFrame() const {
    std::vector<IFrameWindow*> all = frames();
    for (IFrameWindow* f : all)
        if (f->isVisible()) return f;
    return all.empty() ? nullptr : all.front();
}

BackingSurface* WindowCore::surfaceOf(const IWindow* topLevel) {
    auto it = surfaces_.find(topLevel);
    return it == surfaces_.end() ? nullptr : it->second.get();
}

// The surface of a frame covers its client area; that of any other top-level
// window the whole window.
static IRectangle surfaceArea(const IWindow* topLevel) {
    IRectangle whole(IPoint(), topLevel->size());
    if (!topLevel->isFrameWindow()) return whole;
    const IFrameWindow* frame = static_cast<const IFrameWindow*>(topLevel);
    IRectangle frameRect = frame->rect();
    // Makes the client area relative to the frame's lower left corner: a frame at (100, 50) whose
    // client starts at (104, 54) gives (4, 4).
    return frame->clientRectFor(frameRect).movedBy(IPoint() - frameRect.bottomLeft());
}

void WindowCore::resizeSurface(IWindow* topLevel) {
    DrawingLock lock;
    BackingSurface* surface = surfaceOf(topLevel);
    if (!surface) return;
    IRectangle area = surfaceArea(topLevel);
    // A client area can come out negative when the frame is smaller than its borders, so each side
    // stops at 0.
    surface->resize(std::max(0, area.width()), std::max(0, area.height()));
}

// Climbs to the top-level window, adding positions and clipping to each parent. A child at (10,
// 20) in a panel at (5, 5) gets the origin (15, 25) before the surface offset. out may be filled
// in even when the result is false, so test the result first.
bool WindowCore::placementOf(const IWindow* window, Placement& out) {
    const IWindow* top = window;
    IPoint origin;
    IRectangle visible(IPoint(), window->size());
    bool presented = true;
    while (top->parent()) {
        // One hidden window on the way hides everything below it. The loop ends before the
        // top-level window, whose own visibility is not tested.
        if (!top->isVisible()) return false;
        // Switched-off updating leaves the placement valid and only clears presented; one such
        // window in the chain is enough.
        if (!top->isUpdateEnabled()) presented = false;
        origin = origin + top->position();
        // The shift into the parent's coordinates must come before the cut to the parent's size
        // below.
        visible = visible.movedBy(top->position());
        top = top->parent();
        visible = visible.intersection(IRectangle(IPoint(), top->size()));
    }
    if (!top->isUpdateEnabled()) presented = false;
    BackingSurface* surface = surfaceOf(top);
    if (!surface) return false;
    IRectangle area = surfaceArea(top);
    out.topLevel = const_cast<IWindow*>(top);
    out.surface = surface;
    // A frame's borders lie outside its surface: with the client corner at (4, 4), the origin (15,
    // 25) becomes (11, 21).
    out.origin = origin - area.bottomLeft();
    out.visible = visible.movedBy(IPoint() - area.bottomLeft())
                      .intersection(IRectangle(0, 0, surface->width(), surface->height()));
    out.presented = presented;
    // The surface holds only the client area, so the frame itself has nothing to draw on and the
    // result is false.
    if (window == top && top->isFrameWindow()) out.visible = IRectangle();
    return !out.visible.isEmpty();
}

SurfaceRect WindowCore::toSurface(const BackingSurface& surface, const IRectangle& r) {
    // The upper edge becomes the first row: on a surface 400 high, y 380 to 400 starts at row 0
    // and y 0 to 20 at row 380.
    return SurfaceRect{r.minX, surface.height() - r.maxY, r.width(), r.height()};
}

void WindowCore::setCapture(IWindow* window) {
    if (capture_ == window) return;
    // Stored before the back end is told, so capture() already gives the new window during that
    // call.
    capture_ = window;
    backend().pointerCaptureChanged(window);
}

void WindowCore::showPointer(bool show) {
    // Hides nest: after two hides, one show gives level 1 and the pointer stays hidden. A show at
    // level 0 changes nothing and is not reported.
    int32_t level = show ? std::max(0, pointerLevel_ - 1) : pointerLevel_ + 1;
    if (level == pointerLevel_) return;
    pointerLevel_ = level;
    backend().pointerLevelChanged(level);
}

// Shift, Ctrl and Alt are down while their own key is held, and for the
// dispatch of an input event that carries their flags.
int16_t WindowCore::keyState(uint16_t vk) const {
    // 0x8000 is the sign bit of an int16_t, so a held key comes out negative. Test it with &
    // 0x8000 or < 0, not with > 0.
    auto down = [](bool held) { return int16_t(held ? 0x8000 : 0); };
    switch (vk) {
    case VK_SHIFT: return down(shiftDown_ || (strokeFlags_ & KC_SHIFT));
    case VK_CTRL: return down(ctrlDown_ || (strokeFlags_ & KC_CTRL));
    case VK_ALT: return down(altDown_ || (strokeFlags_ & KC_ALT));
    case VK_CAPSLOCK: return int16_t(capsLock_ ? 1 : 0);
    case VK_NUMLOCK: return int16_t(numLock_ ? 1 : 0);
    case VK_SCRLLOCK: return int16_t(scrollLock_ ? 1 : 0);
    default: return 0;
    }
}

void WindowCore::noteKeyEvent(const IEvent& event) {
    IKeyboardEvent key(event);
    bool down = !key.isUpTransition();
    switch (key.pmVirtualKey()) {
    case VK_SHIFT: shiftDown_ = down; break;
    case VK_CTRL: ctrlDown_ = down; break;
    case VK_ALT: altDown_ = down; break;
    // Lock keys flip on the first press only; a repeat or the release would otherwise flip them
    // back.
    case VK_CAPSLOCK: if (down && !key.isRepeat()) capsLock_ = !capsLock_; break;
    case VK_NUMLOCK: if (down && !key.isRepeat()) numLock_ = !numLock_; break;
    case VK_SCRLLOCK: if (down && !key.isRepeat()) scrollLock_ = !scrollLock_; break;
    default: break;
    }
}

void WindowCore::moveFrameByUser(IFrameWindow& frame, const IRectangle& rect) {
    // The flag covers only moveSizeTo and is down again before the back end hears of a differing
    // rectangle.
    frame.fromBackend_ = true;
    frame.moveSizeTo(rect);
    frame.fromBackend_ = false;
    // The program may have answered the user's move or resize by placing the
    // frame itself (fitting it to whole cells): the back end must follow.
    if (frame.rect() != rect)
        backend().frameRectChanged(frame);
}

void WindowCore::setFrameMinimized(IFrameWindow& frame, bool minimized) {
    if (frame.minimized_ == minimized) return;
    // Set before the dispatch, so a WM_SIZE handler sees the new state. The early return above
    // keeps an unchanged state from sending the event.
    frame.minimized_ = minimized;
    ISize size = frame.size();
    // Both parameters carry the same size because minimising leaves the frame's own size alone.
    // Each side is cut to 16 bits.
    IEvent e(&frame, WM_SIZE, IEventParameter(uint16_t(size.width), uint16_t(size.height)),
             IEventParameter(uint16_t(size.width), uint16_t(size.height)));
    dispatchNow(&frame, e);
}
