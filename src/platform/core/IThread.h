#pragma once
// Threads and the message loop.
//
// The window thread is the thread that first used the layer (the static
// set-up of the program's globals, or a test). It owns every window and
// handler and runs the message loops. IThread starts worker threads; a worker
// may post events to windows and draw through presentation spaces.
//
// runMessageLoop (IThread::current().processMsgs()) dispatches events until
// stopProcessingMsgs ends it. Loops nest; stopProcessingMsgs ends only the
// innermost loop running when it was called, and it ends that loop like a
// posted quit: posted events queued before it are still dispatched by that
// loop, anything posted or typed later goes to the loop outside.
//
// Order within a loop: posted events (in the order posted, from whatever
// thread), then input (keys, mouse), then paint requests, then due timers;
// otherwise the loop waits for the back end's input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// A thread body object; the thread keeps a reference while it runs.
class IThreadFn {
public:
    virtual ~IThreadFn() = default;
    virtual void run() = 0;
};

class ICurrentThread {
public:
    void processMsgs();
    void stopProcessingMsgs();
    bool isWindowThread() const;
    // How many message loops are running on the window thread.
    int32_t loopDepth() const;
};

class IThread {
public:
    // Worker stacks are never smaller than this, whatever setStackSize asks.
    static constexpr std::size_t minimumStackSize = std::size_t(8) << 20;

    IThread();
    // Joins a thread that was started and not joined yet.
    ~IThread();
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    IThread& setStackSize(std::size_t bytes);
    std::size_t stackSize() const { return stackSize_; }

    // Starts the body on a new thread. Starting a second time while the
    // first body is unjoined joins it first.
    IThread& start(std::shared_ptr<IThreadFn> body);
    IThread& start(std::function<void()> body);
    // Waits until the body has returned; does nothing when not started.
    void join();
    bool isStarted() const { return started_; }
    // True from start until the body has returned.
    bool isRunning() const;

    static ICurrentThread& current();

    // Workers whose body has not returned yet (the headless back end holds
    // its script back while one runs).
    static int32_t runningWorkers();

private:
    struct State;
    std::shared_ptr<State> state_;
    std::size_t stackSize_ = minimumStackSize;
    bool started_ = false;
};

inline void runMessageLoop() { IThread::current().processMsgs(); }
