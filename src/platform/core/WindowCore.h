#pragma once
// The shared core of the layer, behind the public classes: the window
// registry, focus and capture, the message queue with its loops, timers,
// pointer and key state, and the back end. Internal to src/platform.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/BackingSurface.h"
#include "platform/core/IEvent.h"
#include "platform/core/HelpService.h"
#include "platform/core/PlatformBackend.h"

class IWindow;
class IFrameWindow;
class ITimerFn;

class WindowCore {
public:
    static WindowCore& get();

    PlatformBackend& backend();
    // Installs a back end; the help viewer closes.
    void install(std::unique_ptr<PlatformBackend> backend);
    // The help viewer (window thread), which a back end that draws opens.
    HelpService& help() { return help_; }
    bool isWindowThread() const;

    // Window registry (window thread).
    void added(IWindow* window);
    void removed(IWindow* window);
    const std::vector<IWindow*>& windows() const { return windows_; }
    std::vector<IFrameWindow*> frames() const;
    // The frame input goes to: the first visible frame, else the first.
    IFrameWindow* primaryFrame() const;

    // Surfaces of top-level windows (drawing lock).
    BackingSurface* surfaceOf(const IWindow* topLevel);
    void resizeSurface(IWindow* topLevel);
    // Where a window lies on its top-level window's surface: its top-level
    // window, its lower left corner in surface coordinates (y upward from
    // the surface's bottom edge) and its visible part (y upward too); false
    // when nothing of it can be drawn.
    struct Placement {
        IWindow* topLevel = nullptr;
        BackingSurface* surface = nullptr;
        IPoint origin;
        IRectangle visible;
        bool presented = true;  // update enabled along the chain
    };
    bool placementOf(const IWindow* window, Placement& out);
    // A rectangle y-upward on the surface as top-down surface pixels.
    static SurfaceRect toSurface(const BackingSurface& surface, const IRectangle& r);

    // Focus and capture.
    IWindow* focus() const { return active_ ? focus_ : nullptr; }
    void setFocus(IWindow* window);
    void setActive(bool active);
    IWindow* capture() const { return capture_; }
    void setCapture(IWindow* window);

    // Pointer.
    int32_t pointerLevel() const { return pointerLevel_; }
    void showPointer(bool show);
    IPoint pointerPosition() const { return pointer_; }
    void setPointerPosition(const IPoint& desktop, bool byProgram);

    // The deepest visible window under a desktop point, from root down,
    // newest child first; null when the point is outside root.
    static IWindow* windowAt(IWindow* root, const IPoint& desktop);

    // Key state.
    uint16_t heldKeyFlags() const;
    int16_t keyState(uint16_t pmVirtualKey) const;
    void noteKeyEvent(const IEvent& charEvent);

    // Queue.
    void post(IWindow* target, const IEvent& event);
    void queueInput(IWindow* target, const IEvent& event);
    // Input that is an action rather than an event (a frame the user moved):
    // run in its turn among the input events.
    void queueAction(std::function<void()> action);
    void moveFrameByUser(IFrameWindow& frame, const IRectangle& rect);
    void setFrameMinimized(IFrameWindow& frame, bool minimized);
    uint64_t send(IWindow* target, const IEvent& event);
    void purge(IWindow* window);
    // Dispatches now on the window thread, keeping currentEvent.
    bool dispatchNow(IWindow* target, IEvent& event);
    const IEvent* currentEvent() const;

    // Loops.
    void runLoop();
    void stopInnermostLoop();
    int32_t loopDepth() const { return int32_t(loops_.size()); }
    // For back ends inside waitForInput: block (real time) until an event is
    // posted, input queued or a worker ends since the loop last looked, or
    // the time is up (negative: no limit).
    void waitForWake(int64_t timeoutMs);
    void wake();
    // An event is posted or input queued (a worker may post its last event
    // just after the loop found the queue empty).
    bool hasQueuedEvents() const;

    // Paints.
    void invalidate(IWindow* window, const IRectangle& area, bool children);
    void paint(IWindow* window);
    void validate(IWindow* window);

    // Timers (any thread; they fire on the window thread).
    uint64_t timerCreate();
    void timerDestroy(uint64_t id);
    void timerStart(uint64_t id, std::shared_ptr<ITimerFn> fn, int64_t intervalMs);
    void timerStop(uint64_t id);
    bool timerRunning(uint64_t id);
    void timerSetInterval(uint64_t id, int64_t intervalMs);

private:
    WindowCore();
    struct QueueItem {
        IWindow* target = nullptr;
        IEvent event;
        uint64_t quitLoop = 0;  // a quit marker for this loop
        struct Waiter* waiter = nullptr;
        std::function<void()> action;
    };
    struct Loop {
        uint64_t id;
        bool stopped;
    };
    struct Timer {
        std::shared_ptr<ITimerFn> fn;
        int64_t interval = 0;
        int64_t due = 0;
        bool running = false;
    };
    bool dispatchOne();
    bool paintOne();
    bool undeferPaints();
    bool fireDueTimer();
    int64_t timeToNextTimer();
    void focusChange(IWindow* from, IWindow* to);

    std::unique_ptr<PlatformBackend> backend_;
    HelpService help_;
    std::thread::id windowThread_;
    std::vector<IWindow*> windows_;
    std::map<const IWindow*, std::unique_ptr<BackingSurface>> surfaces_;
    IWindow* focus_ = nullptr;
    IWindow* capture_ = nullptr;
    bool active_ = true;
    int32_t pointerLevel_ = 0;
    IPoint pointer_;
    bool shiftDown_ = false, ctrlDown_ = false, altDown_ = false;
    uint16_t strokeFlags_ = 0;
    bool capsLock_ = false, numLock_ = true, scrollLock_ = false;

    mutable std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<QueueItem> posted_;
    std::deque<QueueItem> input_;
    uint64_t wakeCount_ = 0;
    uint64_t seenWakeCount_ = 0;
    std::vector<Loop> loops_;
    uint64_t nextLoopId_ = 0;
    std::vector<IEvent*> dispatching_;
    bool deferredRetried_ = false;

    std::mutex timerMutex_;
    std::map<uint64_t, Timer> timers_;
    uint64_t nextTimerId_ = 0;
};
