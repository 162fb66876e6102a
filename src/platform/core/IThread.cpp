/*
 * Runs a function on a POSIX thread and keeps a process-wide count of running workers. The object
 * and its worker share one State, and start and the destructor both join first, so an object has
 * one worker at a time and either call may block.
 */
#include "platform/core/IThread.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/core/WindowCore.h"

static std::atomic<int32_t> workersRunning{0};

struct IThread::State {
    std::function<void()> body;
    pthread_t thread{};
    std::atomic<bool> running{false};
    bool joinable = false;
};


IThread::IThread() : state_(std::make_shared<State>()) {}

IThread::~IThread() { join(); }

IThread& IThread::setStackSize(std::size_t bytes) {
    stackSize_ = std::max(bytes, minimumStackSize);
    return *this;
}

IThread& IThread::start(std::shared_ptr<IThreadFn> body) {
    // The lambda's copy of the pointer keeps the body object alive while it runs.
    return start(std::function<void()>([body] { body->run(); }));
}

IThread& IThread::start(std::function<void()> body) {
    join();
    state_->body = std::move(body);
    state_->running = true;
    // Counted before the thread exists, so runningWorkers includes a worker that has not begun
    // yet.
    ++workersRunning;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize_);
    // pthread_create passes one raw pointer, so a heap copy carries the shared ownership across;
    // the worker takes it over and deletes it.
    auto* holder = new std::shared_ptr<State>(state_);
    void* (*threadMain)(void*) = [](void* argument) -> void* {
        auto* held = static_cast<std::shared_ptr<State>*>(argument);
        std::shared_ptr<State> state = *held;
        delete held;
        state->body();
        // Captured objects are released on the worker before it reports itself finished. The wake
        // comes last, so a woken thread finds the flag and count already updated.
        state->body = nullptr;
        state->running = false;
        --workersRunning;
        WindowCore::get().wake();
        return nullptr;
    };
    int failed = pthread_create(&state_->thread, &attributes, threadMain, holder);
    pthread_attr_destroy(&attributes);
    if (failed) {
        // Without a thread the program cannot go on: the window thread would
        // wait for a job that never ends.
        std::fprintf(stderr, "marblisk: cannot start a worker thread\n");
        std::abort();
    }
    state_->joinable = true;
    started_ = true;
    return *this;
}

void IThread::join() {
    // Makes join harmless before a first start and when repeated, as a thread may be joined just
    // once.
    if (!state_->joinable) return;
    pthread_join(state_->thread, nullptr);
    state_->joinable = false;
}

bool IThread::isRunning() const { return state_->running; }

ICurrentThread& IThread::current() {
    static ICurrentThread thread;
    return thread;
}

int32_t IThread::runningWorkers() { return workersRunning; }
