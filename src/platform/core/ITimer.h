#pragma once
// Timers. A running timer calls its callback every interval milliseconds, on
// the window thread, from the message loop (never from another thread), when
// no posted event or input is waiting. The clock is the back end's (virtual
// in the headless back end). A callback may stop, restart or destroy its own
// timer. Changing the interval of a running timer restarts it: the next call
// comes one new interval later.

#include <cstdint>
#include <functional>
#include <memory>

// A timer callback object; the timer keeps a reference for as long as it
// runs.
class ITimerFn {
public:
    virtual ~ITimerFn() = default;
    virtual void timerExpired(uint64_t timerId) = 0;
};

class ITimer {
public:
    ITimer();
    ITimer(std::shared_ptr<ITimerFn> callback, int64_t intervalMs);
    ~ITimer();
    ITimer(const ITimer&) = delete;
    ITimer& operator=(const ITimer&) = delete;

    ITimer& start(std::shared_ptr<ITimerFn> callback, int64_t intervalMs);
    ITimer& start(std::function<void()> callback, int64_t intervalMs);
    // Stopping a stopped timer does nothing.
    ITimer& stop();
    bool isStarted() const;
    int64_t interval() const { return intervalMs_; }
    ITimer& setInterval(int64_t intervalMs);
    uint64_t id() const { return id_; }

private:
    uint64_t id_;
    int64_t intervalMs_ = 0;
};

inline bool isTimerStarted(const ITimer& timer) { return timer.isStarted(); }
inline void startTimerEvery(ITimer& timer, std::shared_ptr<ITimerFn> callback, int64_t intervalMs) {
    timer.start(std::move(callback), intervalMs);
}
