#pragma once
// A window of the layer's window tree.
//
// Every window has a parent (null: the desktop) and an owner (may be null),
// a rectangle in its parent's coordinates (origin lower left), a minimum size,
// an optional font and a list of handlers. Windows are created, changed and
// destroyed on the window thread; any thread may post events to them or draw
// into them through a presentation space (PresentationSpace.h).
//
// Event routing:
// - keys go to the window with the focus; a WM_CHAR its handlers leave goes
//   to the owner, and so on up the owner chain;
// - mouse messages go to the window under the pointer, or to the window
//   holding the pointer capture; a button message its handlers leave goes to
//   the parent with the position unchanged (still relative to the window
//   clicked); WM_MOUSEMOVE stays with the window;
// - F1 becomes a help request (WM_HELP), never a character; WM_HELP and
//   WM_SYSCOMMAND climb the owner chain to the frame;
// - postEvent queues (any thread, order kept); sendEvent dispatches at once
//   (from another thread it waits until the window thread has dispatched it).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/IEvent.h"
#include "platform/core/IFont.h"

class IHandler;

// Window styles.
inline constexpr uint32_t WS_VISIBLE = 0x80000000u;
inline constexpr uint32_t WS_DISABLED = 0x40000000u;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x20000000u;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x10000000u;
inline constexpr uint32_t WS_SYNCPAINT = 0x02000000u;

class IWindow {
public:
    IWindow(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect = {},
            uint32_t style = WS_VISIBLE);
    virtual ~IWindow();
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    // The desktop: the root of the tree, its rectangle the whole desktop.
    static IWindow* desktopWindow();

    uint32_t id() const { return id_; }
    uint32_t style() const { return style_; }
    IWindow* parent() const { return parent_; }
    IWindow* parentWindow() const { return parent_; }
    IWindow* owner() const { return owner_; }
    virtual bool isFrameWindow() const { return false; }
    // The children, oldest first (the newest is on top).
    std::vector<IWindow*> children() const;

    // Geometry, in the parent's coordinates. Changing the size sends WM_SIZE
    // to the window (window thread).
    IRectangle rect() const;
    IRectangle windowRect() const { return rect(); }
    IPoint position() const { return rect().bottomLeft(); }
    ISize size() const { return rect().size(); }
    virtual IWindow& moveTo(const IPoint& position);
    virtual IWindow& sizeTo(const ISize& size);
    virtual IWindow& moveSizeTo(const IRectangle& rect);
    // The size a canvas gives the window at least.
    virtual ISize minimumSize() const;
    IWindow& setMinimumSize(const ISize& size);

    // A point in from's coordinates expressed in to's (null: the desktop).
    static IPoint mapPoint(const IPoint& point, const IWindow* from, const IWindow* to);
    static IPoint mapWindowPoint(const IPoint& point, const IWindow* from, const IWindow* to) {
        return mapPoint(point, from, to);
    }
    // This window's rectangle in desktop coordinates.
    IRectangle desktopRect() const;

    bool isVisible() const;
    virtual IWindow& show(bool visible = true);
    IWindow& hide() { return show(false); }

    // The font the window's presentation spaces draw in. Setting it
    // invalidates the window.
    IWindow& setFont(const IFont& font);
    IFont font() const;
    bool hasFont() const;

    // Invalidates the window (or part of it): a paint request. A window with
    // WS_SYNCPAINT is painted at once when this runs on the window thread;
    // otherwise WM_PAINT comes when the window thread has nothing else to do.
    IWindow& refresh();
    IWindow& refresh(const IRectangle& area);
    bool isInvalid() const;
    IRectangle invalidRect() const;
    // While update is disabled nothing is presented and invalidations only
    // accumulate; enabling it again invalidates the window.
    IWindow& enableUpdate(bool enabled = true);
    bool isUpdateEnabled() const;

    // Queues an event for this window (any thread); marks it posted.
    void postEvent(const IEvent& event);
    void postEvent(uint32_t eventId, IEventParameter p1 = {}, IEventParameter p2 = {});
    // Dispatches an event to this window now and returns its result.
    uint64_t sendEvent(const IEvent& event);
    uint64_t sendEvent(uint32_t eventId, IEventParameter p1 = {}, IEventParameter p2 = {});

    // Keyboard focus (window thread).
    IWindow& setFocus();

    // Pointer capture: while held, every mouse message goes to this window.
    IWindow& capturePointer(bool capture = true);
    IWindow& releasePointer() { return capturePointer(false); }
    bool hasPointerCaptured() const;

    // Dispatches an event to the handlers and then, when none consumed it,
    // to defaultProcedure. Used by the layer.
    bool dispatch(IEvent& event);

protected:
    // What the window class does with an event its handlers left.
    virtual bool defaultProcedure(IEvent& event);
    // Called after the size changed and before WM_SIZE is sent.
    virtual void sizeChanged(const ISize& oldSize) { (void)oldSize; }
    // Called when a child's minimum size changed or a child came or went.
    virtual void childLayoutChanged(IWindow* child) { (void)child; }
    // Fills the window with its background colour, leaving its children out.
    void paintBackground();

private:
    friend class IHandler;
    friend class WindowCore;
    uint32_t id_;
    uint32_t style_;
    IWindow* parent_;
    IWindow* owner_;
    IRectangle rect_;
    ISize minimumSize_;
    std::optional<IFont> font_;
    std::vector<IWindow*> children_;
    std::vector<IHandler*> handlers_;
    IRectangle invalid_;
    bool invalidFlag_ = false;
    bool paintDeferred_ = false;
    bool painting_ = false;
    bool updateEnabled_ = true;
    bool visible_;
    // The colour index the default paint fills the window with.
    int32_t backgroundColor_;
    struct DesktopTag {};
    explicit IWindow(DesktopTag);
};
