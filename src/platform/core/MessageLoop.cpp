// The message queue and the loops that dispatch it.
#include <chrono>

#include "platform/core/DrawingLock.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IThread.h"
#include "platform/core/IWindow.h"
#include "platform/core/WindowCore.h"

// A cross-thread send waits on one of these until the window thread has
// dispatched its event.
struct Waiter {
    // Guards finished and result, which the window thread writes and the sender reads.
    std::mutex mutex;
    std::condition_variable done;
    // Lets the sender tell a real finish from a spurious wake-up, and see one that came before it
    // began to wait.
    bool finished = false;
    uint64_t result = 0;
};

// Notifies with the mutex still held: the waiter lives on the sender's stack, and the sender
// cannot leave its wait and destroy it before this lock is released.
static void finish(Waiter* waiter, uint64_t result) {
    std::lock_guard<std::mutex> lock(waiter->mutex);
    waiter->result = result;
    waiter->finished = true;
    waiter->done.notify_all();
}

// Returns without waiting for the dispatch. The event is copied into the queue, so the caller's
// own one stays unchanged.
void WindowCore::post(IWindow* target, const IEvent& event) {
    QueueItem item;
    item.target = target;
    item.event = event;
    item.event.setWindow(target).setPosted(true);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        posted_.push_back(item);
        // Counted under the same lock as the push, so a thread checking the count in waitForWake
        // cannot miss the new item.
        ++wakeCount_;
    }
    queueChanged_.notify_all();
    backend().wake();
}

// Input waits in its own queue, which dispatchOne serves only when no posted item is left.
void WindowCore::queueInput(IWindow* target, const IEvent& event) {
    QueueItem item;
    item.target = target;
    item.event = event;
    item.event.setWindow(target).setPosted(false);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        input_.push_back(item);
        ++wakeCount_;
    }
    queueChanged_.notify_all();
}

// Actions share the input queue, so one runs after the input queued before it and ahead of the
// input queued later.
void WindowCore::queueAction(std::function<void()> action) {
    QueueItem item;
    item.action = std::move(action);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        input_.push_back(std::move(item));
        ++wakeCount_;
    }
    queueChanged_.notify_all();
}

// On the window thread the target is called at once, ahead of everything queued. From another
// thread the event takes its turn among the posted ones and the caller blocks until it is
// dispatched or purged. The result is returned, not written into the caller's event.
uint64_t WindowCore::send(IWindow* target, const IEvent& event) {
    IEvent copy = event;
    copy.setWindow(target).setPosted(false);
    if (isWindowThread()) {
        dispatchNow(target, copy);
        return copy.result();
    }
    Waiter waiter;
    QueueItem item;
    item.target = target;
    item.event = copy;
    // Points into this stack frame, which stays alive because the function does not return before
    // finish has run.
    item.waiter = &waiter;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        posted_.push_back(item);
        ++wakeCount_;
    }
    queueChanged_.notify_all();
    backend().wake();
    std::unique_lock<std::mutex> lock(waiter.mutex);
    waiter.done.wait(lock, [&] { return waiter.finished; });
    return waiter.result;
}

// Drops what is queued for a window. Senders blocked on it are released with result 0; erasing
// their items alone would leave them waiting forever.
void WindowCore::purge(IWindow* window) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (auto* queue : {&posted_, &input_}) {
        for (auto it = queue->begin(); it != queue->end();) {
            if (it->target == window) {
                if (it->waiter) finish(it->waiter, 0);
                it = queue->erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Dispatches nest when a handler sends or runs a loop, so the events form a stack and currentEvent
// gives the innermost one. The stack holds pointers; the event must outlive the call.
bool WindowCore::dispatchNow(IWindow* target, IEvent& event) {
    dispatching_.push_back(&event);
    bool handled = target->dispatch(event);
    dispatching_.pop_back();
    return handled;
}

const IEvent* WindowCore::currentEvent() const { return dispatching_.empty() ? nullptr : dispatching_.back(); }

const IEvent* currentEvent() { return WindowCore::get().currentEvent(); }

// Raises the count without queueing anything, for changes such as an invalidation made by a
// worker.
void WindowCore::wake() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        ++wakeCount_;
    }
    queueChanged_.notify_all();
    backend().wake();
}

// Compares the count with the one dispatchOne last saw, so a wake that came before the wait is not
// lost: with 8 against 7 it returns at once. A negative timeout waits without limit.
void WindowCore::waitForWake(int64_t timeoutMs) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    auto changed = [&] { return wakeCount_ != seenWakeCount_; };
    if (timeoutMs < 0)
        queueChanged_.wait(lock, changed);
    else
        queueChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), changed);
}

bool WindowCore::hasQueuedEvents() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return !posted_.empty() || !input_.empty();
}

// One event of the queue: posted ones first, then input. A quit marker stops
// the loop it was posted for.
bool WindowCore::dispatchOne() {
    QueueItem item;
    bool isInput = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Taken in the same locked section as the look at the queues, so anything queued
        // afterwards makes the counts differ.
        seenWakeCount_ = wakeCount_;
        if (!posted_.empty()) {
            // The item is copied out and the mutex released before any handler runs, since
            // handlers may post or send themselves.
            item = posted_.front();
            posted_.pop_front();
        } else if (!input_.empty()) {
            item = input_.front();
            input_.pop_front();
            isInput = true;
        } else {
            return false;
        }
    }
    {
        // Something happened: windows whose paint left them invalid are
        // asked again.
        DrawingLock lock;
        for (IWindow* w : windows_) w->paintDeferred_ = false;
    }
    // The marker names its loop by id, so it cannot stop an outer loop by mistake; if that loop
    // has already ended, it stops nothing.
    if (item.quitLoop) {
        for (Loop& loop : loops_)
            if (loop.id == item.quitLoop) loop.stopped = true;
        return true;
    }
    if (item.action) {
        item.action();
        return true;
    }
    if (isInput) {
        uint16_t flags = 0;
        if (item.event.eventId() == WM_CHAR) {
            noteKeyEvent(item.event);
            flags = IKeyboardEvent(item.event).flags();
        } else {
            flags = item.event.parameter2().number2();
        }
        // The Shift, Ctrl and Alt state of this stroke is kept only while its event is being
        // dispatched.
        strokeFlags_ = flags & (KC_SHIFT | KC_CTRL | KC_ALT);
        dispatchNow(item.target, item.event);
        strokeFlags_ = 0;
    } else {
        dispatchNow(item.target, item.event);
        // Comes after the dispatch, when the result is final. The waiter must not be touched
        // afterwards, as the sender may already have returned.
        if (item.waiter) finish(item.waiter, item.event.result());
    }
    return true;
}

// Loops nest: a handler may call this again, and each call adds its own entry under a fresh id.
// Calls from other threads return at once.
void WindowCore::runLoop() {
    if (!isWindowThread()) return;
    uint64_t id = ++nextLoopId_;
    loops_.push_back({id, false});
    // Looks the entry up by id each time, because nested loops add to and erase from loops_ during
    // a dispatch and a kept reference could go stale. A missing entry counts as stopped.
    auto stopped = [&] {
        for (const Loop& loop : loops_)
            if (loop.id == id) return loop.stopped;
        return true;
    };
    while (!stopped()) {
        // The order sets the priority: queued items, then one paint, then one timer. After any of
        // them the loop starts over, so new events go ahead of further paints.
        if (dispatchOne() || paintOne() || fireDueTimer()) continue;
        // A paint that left its window invalid is tried once more before
        // the loop waits, as the window system asks again when idle; then
        // the loop waits, so a window that never validates cannot spin it.
        if (!deferredRetried_ && undeferPaints()) {
            deferredRetried_ = true;
            continue;
        }
        // Gives the next idle period its own single retry.
        deferredRetried_ = false;
        backend().waitForInput(timeToNextTimer());
    }
    for (auto it = loops_.begin(); it != loops_.end(); ++it) {
        if (it->id == id) {
            loops_.erase(it);
            break;
        }
    }
}

// The marker goes to the end of the posted queue, so events posted earlier are still dispatched by
// this loop, while input still waiting is left to the loop outside it.
void WindowCore::stopInnermostLoop() {
    if (!isWindowThread() || loops_.empty()) return;
    QueueItem marker;
    marker.quitLoop = loops_.back().id;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        posted_.push_back(marker);
        ++wakeCount_;
    }
    queueChanged_.notify_all();
}

void ICurrentThread::processMsgs() { WindowCore::get().runLoop(); }
void ICurrentThread::stopProcessingMsgs() { WindowCore::get().stopInnermostLoop(); }
bool ICurrentThread::isWindowThread() const { return WindowCore::get().isWindowThread(); }
int32_t ICurrentThread::loopDepth() const { return WindowCore::get().loopDepth(); }
