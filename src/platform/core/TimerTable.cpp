// Timers: kept by id, fired on the window thread by the message loop.
#include <algorithm>

#include "platform/core/ITimer.h"
#include "platform/core/WindowCore.h"

// Ids count up from 1, which leaves 0 free to mean "none found" in fireDueTimer. A new entry does
// not run until timerStart.
uint64_t WindowCore::timerCreate() {
    std::lock_guard<std::mutex> lock(timerMutex_);
    uint64_t id = ++nextTimerId_;
    timers_[id] = Timer{};
    return id;
}

void WindowCore::timerDestroy(uint64_t id) {
    // Declared before the lock because locals are destroyed in reverse order. A callback whose
    // destructor uses a timer function would otherwise lock timerMutex_ twice on one thread.
    std::shared_ptr<ITimerFn> last;  // released outside the lock
    std::lock_guard<std::mutex> lock(timerMutex_);
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    last = std::move(it->second.fn);
    timers_.erase(it);
}

void WindowCore::timerStart(uint64_t id, std::shared_ptr<ITimerFn> fn, int64_t intervalMs) {
    int64_t now = backend().nowMs();
    std::shared_ptr<ITimerFn> previous;
    std::lock_guard<std::mutex> lock(timerMutex_);
    // Adds an entry when the id is unknown, whereas stopping or changing the interval ignores such
    // an id.
    Timer& t = timers_[id];
    previous = std::move(t.fn);
    t.fn = std::move(fn);
    // At least 1 ms keeps the due time ahead of now, so an interval of 0 cannot fire again within
    // the same millisecond.
    t.interval = std::max<int64_t>(1, intervalMs);
    t.due = now + t.interval;
    t.running = true;
}

void WindowCore::timerStop(uint64_t id) {
    std::shared_ptr<ITimerFn> previous;
    std::lock_guard<std::mutex> lock(timerMutex_);
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.running = false;
    // The callback is let go, so a stopped timer needs timerStart to run again; a new interval
    // alone does not revive it.
    previous = std::move(it->second.fn);
}

bool WindowCore::timerRunning(uint64_t id) {
    std::lock_guard<std::mutex> lock(timerMutex_);
    auto it = timers_.find(id);
    return it != timers_.end() && it->second.running;
}

void WindowCore::timerSetInterval(uint64_t id, int64_t intervalMs) {
    int64_t now = backend().nowMs();
    std::lock_guard<std::mutex> lock(timerMutex_);
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.interval = std::max<int64_t>(1, intervalMs);
    // A running timer begins a whole new interval: 80 ms into 100, a change to 50 makes it due 50
    // ms from now.
    if (it->second.running) it->second.due = now + it->second.interval;
}

// The running timer that is due first (the oldest among equals) fires; its
// next call is one interval from now, unless its callback changes that.
bool WindowCore::fireDueTimer() {
    int64_t now = backend().nowMs();
    std::shared_ptr<ITimerFn> fn;
    uint64_t firing = 0;
    {
        std::lock_guard<std::mutex> lock(timerMutex_);
        int64_t best = 0;
        for (auto& [id, t] : timers_) {
            // The map is walked in id order and the comparison is strict, so the lowest id wins
            // among equal due times.
            if (t.running && t.due <= now && (!firing || t.due < best)) {
                firing = id;
                best = t.due;
            }
        }
        if (!firing) return false;
        Timer& t = timers_[firing];
        // Set before the callback runs, so a stop or new interval made there is not overwritten.
        // Counting from now skips missed calls: a 100 ms timer due at 1000 but served at 1350 is
        // next due at 1450.
        t.due = now + t.interval;
        // This copy keeps the callback alive even if it stops or destroys its own timer. The call
        // itself comes after the lock is released, so it can use the timer functions.
        fn = t.fn;
    }
    if (fn) fn->timerExpired(firing);
    return true;
}

int64_t WindowCore::timeToNextTimer() {
    int64_t now = backend().nowMs();
    std::lock_guard<std::mutex> lock(timerMutex_);
    int64_t best = -1;
    // The result stays -1 when no timer runs, and an overdue timer gives 0. Timers due in 30 and
    // 12 ms give 12.
    for (auto& [id, t] : timers_)
        if (t.running && (best < 0 || t.due - now < best)) best = std::max<int64_t>(0, t.due - now);
    return best;
}

namespace {
class FunctionTimerFn : public ITimerFn {
public:
    explicit FunctionTimerFn(std::function<void()> f) : f_(std::move(f)) {}
    void timerExpired(uint64_t) override { f_(); }

private:
    std::function<void()> f_;
};
}  // namespace

ITimer::ITimer() : id_(WindowCore::get().timerCreate()) {}

// The delegated constructor creates the id first, and once it has finished the destructor removes
// the entry even if start throws.
ITimer::ITimer(std::shared_ptr<ITimerFn> callback, int64_t intervalMs) : ITimer() {
    start(std::move(callback), intervalMs);
}

ITimer::~ITimer() { WindowCore::get().timerDestroy(id_); }

ITimer& ITimer::start(std::shared_ptr<ITimerFn> callback, int64_t intervalMs) {
    // Keeps the interval as it was asked for; the table raises its own copy to at least 1.
    intervalMs_ = intervalMs;
    WindowCore::get().timerStart(id_, std::move(callback), intervalMs);
    return *this;
}

ITimer& ITimer::start(std::function<void()> callback, int64_t intervalMs) {
    return start(std::make_shared<FunctionTimerFn>(std::move(callback)), intervalMs);
}

ITimer& ITimer::stop() {
    WindowCore::get().timerStop(id_);
    return *this;
}

bool ITimer::isStarted() const { return WindowCore::get().timerRunning(id_); }

ITimer& ITimer::setInterval(int64_t intervalMs) {
    intervalMs_ = intervalMs;
    WindowCore::get().timerSetInterval(id_, intervalMs);
    return *this;
}
